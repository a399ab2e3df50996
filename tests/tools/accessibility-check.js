// Reads decorated lines as their readers meet them. Standard input is a JSON object
// {chromium: "/usr/bin/chromium", fragments: [{html, css}]}; each fragment is put into
// a page of its own as <h2 id="line">HTML</h2> in one headless Chromium, driven over
// the DevTools protocol on a pipe, and standard output gets the JSON object
//   {caniemail: "date of its data",
//    lines: [{name, pieces, copied, shown: {VARIANT: {text, hidden, dropped, unknown}}}]}
// where, for each fragment:
//   name     the heading's accessible name,
//   pieces   what a screen reader reads inside the heading, one entry per text it
//            meets (each text node, and each named object whose content it skips,
//            such as an image),
//   copied   the text a copy of the heading's selected contents holds,
//   shown    the heading's rendered text (innerText) and the characters a reader
//            cannot see, after the fragment went through a block editor's paste
//            filter ("paste"), a content filter that strips styles and roles
//            ("content") and, for a CSS fragment ("css": true), each mail client's
//            removal of the CSS properties caniemail says it does not support
//            ("Gmail", "Outlook", "Apple Mail"); for these, also the properties
//            removed ("dropped") and those caniemail does not know, which stay
//            ("unknown").
'use strict';

const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const caniemail = require('caniemail/caniemail.json');

// The mail clients and their caniemail families; of each, the desktop and web
// versions count (caniemail's platforms other than ios, android and mobile-webmail).
const kMailClients = {'Gmail': 'gmail', 'Outlook': 'outlook', 'Apple Mail': 'apple-mail'};
const kDesktopAndWeb = new Set([
  'desktop-app', 'desktop-webmail', 'webmail', 'windows', 'windows-mail', 'macos', 'outlook-com',
]);

// For one family: each CSS feature's slug mapped to whether the client removes it,
// which it does when any desktop or web version of it says "n" (no support); partial
// support ("a") keeps the property.
function removedFeatures(family) {
  const removed = {};
  for (const feature of caniemail.data) {
    if (!feature.slug.startsWith('css-')) continue;
    const platforms = feature.stats[family] || {};
    let no = false;
    for (const [platform, versions] of Object.entries(platforms)) {
      if (!kDesktopAndWeb.has(platform)) continue;
      for (const support of Object.values(versions)) {
        if (String(support).trim().startsWith('n')) no = true;
      }
    }
    removed[feature.slug] = no;
  }
  return removed;
}

// caniemail names a feature either for a property ("css-font-size") or for one of its
// values (the title "display:none"); the page asks by property and value.
function valueFeatures() {
  const byValue = {};
  for (const feature of caniemail.data) {
    const m = /^([a-z-]+):([a-z-]+)$/.exec(feature.title.trim());
    if (feature.slug.startsWith('css-') && m) byValue[`${m[1]}:${m[2]}`] = feature.slug;
  }
  return byValue;
}

// ---------------------------------------------------------------------------------------
// The part that runs inside the page: the copy, the filters and what is seen.

function checkInPage(args) {
  const line = document.getElementById('line');

  const selection = getSelection();
  selection.selectAllChildren(line);
  const copied = selection.toString();
  selection.removeAllRanges();

  // A block editor's paste filter: only these tags stay, the link with its address
  // only; every other element gives way to its children, every other attribute goes.
  const kPasteTags = new Set(['b', 'i', 's', 'sub', 'sup', 'a']);
  function pasteFilter(parent) {
    for (const child of [...parent.childNodes]) {
      if (child.nodeType === Node.COMMENT_NODE) child.remove();
      if (child.nodeType !== Node.ELEMENT_NODE) continue;
      pasteFilter(child);
      if (kPasteTags.has(child.localName)) {
        for (const attribute of [...child.attributes]) {
          if (!(child.localName === 'a' && attribute.name === 'href')) {
            child.removeAttribute(attribute.name);
          }
        }
      } else {
        child.replaceWith(...child.childNodes);
      }
    }
  }

  // A content filter: every tag stays, styles, roles and ARIA attributes go.
  function contentFilter(root) {
    for (const element of root.querySelectorAll('*')) {
      for (const attribute of [...element.attributes]) {
        const name = attribute.name;
        if (name === 'style' || name === 'role' || name.startsWith('aria-')) {
          element.removeAttribute(name);
        }
      }
    }
  }

  // The declarations of a style attribute, split at the semicolons outside quotes and
  // brackets.
  function declarations(text) {
    const out = [];
    let current = '';
    let quote = null;
    let depth = 0;
    for (const c of text) {
      if (quote) {
        if (c === quote) quote = null;
      } else if (c === '"' || c === '\'') {
        quote = c;
      } else if (c === '(') {
        ++depth;
      } else if (c === ')') {
        --depth;
      } else if (c === ';' && depth === 0) {
        out.push(current);
        current = '';
        continue;
      }
      current += c;
    }
    out.push(current);
    return out.filter((d) => d.includes(':'));
  }

  // A mail client: each declaration whose property (or property and value) the client
  // does not support goes. Says which went, and which properties caniemail has no
  // entry for (these stay).
  function mailFilter(root, removed) {
    const dropped = new Set();
    const unknown = new Set();
    for (const element of root.querySelectorAll('[style]')) {
      const kept = [];
      for (const declaration of declarations(element.getAttribute('style'))) {
        const colon = declaration.indexOf(':');
        const property = declaration.slice(0, colon).trim().toLowerCase();
        const value = declaration.slice(colon + 1).trim().toLowerCase();
        const slug = args.byValue[`${property}:${value}`] ||
                     (`css-${property}` in removed ? `css-${property}` : null);
        if (!slug) {
          unknown.add(property);
        } else if (removed[slug]) {
          dropped.add(slug === `css-${property}` ? property : `${property}:${value}`);
          continue;
        }
        kept.push(declaration);
      }
      element.setAttribute('style', kept.join(';'));
    }
    return {dropped: [...dropped], unknown: [...unknown]};
  }

  // The characters (white space aside) that a reader cannot see: not rendered, of no
  // size, transparent, hidden, outside the page or clipped away by a box around them.
  function hiddenCharacters(root) {
    const hidden = [];
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      let offset = 0;
      for (const ch of node.data) {
        const start = offset;
        offset += ch.length;
        if (/\s/.test(ch)) continue;
        if (!visible(node, start, offset)) hidden.push(ch);
      }
    }
    return hidden;
  }

  function visible(node, start, end) {
    const element = node.parentElement;
    if (!element.checkVisibility({opacityProperty: true, visibilityProperty: true}) ||
        /^rgba\(.*,\s*0\)$/.test(getComputedStyle(element).color)) {
      return false;
    }
    const range = document.createRange();
    range.setStart(node, start);
    range.setEnd(node, end);
    const rects = [...range.getClientRects()].filter((r) => r.width > 0 && r.height > 0);
    if (rects.length === 0) return false;
    const r = rects[0];
    if (r.right <= 0 || r.bottom <= 0) return false;
    let box = {left: r.left, top: r.top, right: r.right, bottom: r.bottom};
    for (let e = element; e && e !== document.documentElement; e = e.parentElement) {
      const style = getComputedStyle(e);
      if (style.clipPath !== 'none') return false;
      const clips = style.overflowX !== 'visible' || style.overflowY !== 'visible' ||
                    (style.clip !== 'auto' && /absolute|fixed/.test(style.position));
      // Overflow clips nothing on an inline box, nor does the page's own scrolling.
      if (!clips || style.display === 'inline' || e === document.body) continue;
      const outer = e.getBoundingClientRect();
      const left = outer.left + e.clientLeft;
      const top = outer.top + e.clientTop;
      box = {
        left: Math.max(box.left, left),
        top: Math.max(box.top, top),
        right: Math.min(box.right, left + e.clientWidth),
        bottom: Math.min(box.bottom, top + e.clientHeight),
      };
      if (style.clip !== 'auto' && /absolute|fixed/.test(style.position)) {
        // rect(top, right, bottom, left) from the box's corner; "auto" leaves that
        // edge where it was.
        const edges = /rect\(([^)]*)\)/.exec(style.clip);
        if (edges) {
          const [t, rt, b, l] = edges[1].split(/[\s,]+/).map(parseFloat);
          const at = (edge, otherwise) => (Number.isNaN(edge) ? otherwise : edge);
          box = {
            left: Math.max(box.left, outer.left + at(l, -Infinity)),
            top: Math.max(box.top, outer.top + at(t, -Infinity)),
            right: Math.min(box.right, outer.left + at(rt, Infinity)),
            bottom: Math.min(box.bottom, outer.top + at(b, Infinity)),
          };
        }
      }
    }
    // Less than half of the character left is a character not seen.
    const area = Math.max(0, box.right - box.left) * Math.max(0, box.bottom - box.top);
    return area >= r.width * r.height / 2;
  }

  const shown = {};
  for (const variant of args.variants) {
    const heading = document.createElement('h2');
    for (const child of line.childNodes) heading.append(child.cloneNode(true));
    let removal = {};
    if (variant.kind === 'paste') {
      pasteFilter(heading);
    } else if (variant.kind === 'content') {
      contentFilter(heading);
    } else {
      removal = mailFilter(heading, args.removed[variant.name]);
    }
    document.body.append(heading);
    shown[variant.name] = {text: heading.innerText, hidden: hiddenCharacters(heading), ...removal};
    heading.remove();
  }
  return {copied, shown};
}

// ---------------------------------------------------------------------------------------
// The DevTools protocol over the pipe: commands go to Chromium's fd 3, answers and
// events come from its fd 4, each a JSON text ending in a NUL byte.

class DevTools {
  constructor(child) {
    this.input = child.stdio[3];
    this.next = 1;
    this.waiting = new Map();
    // A pipe that broke ends every call waiting on it, not the script.
    const fail = (error) => {
      for (const call of this.waiting.values()) {
        call.reject(new Error(`${call.method}: ${error.message}`));
      }
      this.waiting.clear();
    };
    this.input.on('error', fail);
    child.stdio[4].on('error', fail);
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end = buffer.indexOf(0); end >= 0; end = buffer.indexOf(0)) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        const call = this.waiting.get(message.id);
        if (!call) continue;
        this.waiting.delete(message.id);
        if (message.error) {
          call.reject(new Error(`${call.method}: ${message.error.message}`));
        } else {
          call.resolve(message.result);
        }
      }
    });
    child.on('exit', (code, signal) => {
      for (const call of this.waiting.values()) {
        call.reject(new Error(`Chromium ended (${signal || code}) during ${call.method}`));
      }
      this.waiting.clear();
    });
  }

  send(method, params = {}, sessionId = undefined) {
    return new Promise((resolve, reject) => {
      const id = this.next++;
      this.waiting.set(id, {method, resolve, reject});
      this.input.write(JSON.stringify({id, method, params, sessionId}) + '\0');
    });
  }
}

// Roles whose content is presentational: Chromium gives a screen reader such an object
// as a leaf, read by its name, though the tree the protocol returns still lists the
// texts inside it.
const kLeafRoles = new Set([
  'image', 'img', 'doc-cover', 'graphics-symbol', 'meter', 'progressbar', 'scrollbar',
  'separator', 'slider',
]);

// What a screen reader reads inside the heading, in order: the name of each text, and
// of each named object whose content it is not given (an image, say). Texts of white
// space only say nothing and are left out.
function readPieces(nodes, headingId) {
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const childrenOf = (n) => (n.childIds || []).map((id) => byId.get(id)).filter(Boolean);
  const exposed = (n) => !n.ignored || childrenOf(n).some(exposed);
  const roleOf = (n) => (n.role && n.role.value) || '';
  const nameOf = (n) => (n.name && n.name.value) || '';
  const pieces = [];
  const visit = (n) => {
    if (n.ignored) {
      childrenOf(n).forEach(visit);
    } else if (roleOf(n) === 'StaticText' || kLeafRoles.has(roleOf(n)) ||
               !childrenOf(n).some(exposed)) {
      pieces.push(nameOf(n));
    } else {
      childrenOf(n).forEach(visit);
    }
  };
  visit(byId.get(headingId));
  return pieces.filter((p) => p.trim() !== '');
}

function pageOf(html) {
  return '<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><title>line</title>' +
         `</head><body><h2 id="line">${html}</h2></body></html>`;
}

async function check(input) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glimtex-a11y-'));
  // As root and without a network: no sandbox, and nothing that calls out.
  const chromium = spawn(input.chromium, [
    '--headless', '--no-sandbox', '--remote-debugging-pipe', '--disable-gpu', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', `--user-data-dir=${profile}`, 'about:blank',
  ], {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
  let errors = '';
  chromium.stderr.on('data', (chunk) => { errors = (errors + chunk).slice(-4000); });
  const ended = new Promise((resolve) => chromium.on('exit', resolve));
  const tools = new DevTools(chromium);
  try {
    const {targetInfos} = await tools.send('Target.getTargets');
    const blank = targetInfos.find((t) => t.type === 'page');
    const targetId =
        blank ? blank.targetId
              : (await tools.send('Target.createTarget', {url: 'about:blank'})).targetId;
    const {sessionId} = await tools.send('Target.attachToTarget', {targetId, flatten: true});
    const send = (method, params) => tools.send(method, params, sessionId);
    await send('Page.enable');
    await send('DOM.enable');
    await send('Accessibility.enable');
    const {frameTree} = await send('Page.getFrameTree');

    const removed = {};
    for (const [name, family] of Object.entries(kMailClients)) {
      removed[name] = removedFeatures(family);
    }
    const byValue = valueFeatures();

    const lines = [];
    for (const fragment of input.fragments) {
      await send('Page.setDocumentContent',
                 {frameId: frameTree.frame.id, html: pageOf(fragment.html)});
      const {result} =
          await send('Runtime.evaluate', {expression: 'document.getElementById("line")'});
      const {node} = await send('DOM.describeNode', {objectId: result.objectId});
      const {nodes} = await send('Accessibility.getFullAXTree');
      const heading = nodes.find((n) => n.backendDOMNodeId === node.backendNodeId);
      if (!heading) throw new Error(`no accessible heading for ${fragment.html}`);

      const variants = [{name: 'paste', kind: 'paste'}, {name: 'content', kind: 'content'}];
      if (fragment.css) {
        for (const name of Object.keys(kMailClients)) variants.push({name, kind: 'mail'});
      }
      const {result: checked, exceptionDetails} = await send('Runtime.evaluate', {
        expression: `(${checkInPage.toString()})(${JSON.stringify({variants, removed, byValue})})`,
        returnByValue: true,
      });
      if (exceptionDetails) {
        throw new Error(`the page check failed: ${JSON.stringify(exceptionDetails)}`);
      }
      lines.push({
        name: (heading.name && heading.name.value) || '',
        pieces: readPieces(nodes, heading.nodeId),
        ...checked.value,
      });
    }
    return {caniemail: caniemail.last_update_date, lines};
  } catch (error) {
    throw new Error(`${error.message}\n${errors}`);
  } finally {
    // Chromium closes itself and its helpers; one that cannot be told to is ended.
    await Promise.race([tools.send('Browser.close'), ended]).catch(() => chromium.kill());
    await ended;
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
  check(JSON.parse(input)).then(
      (report) => process.stdout.write(JSON.stringify(report)),
      (error) => {
        process.stderr.write(`${error.stack || error}\n`);
        process.exitCode = 1;
      });
});
