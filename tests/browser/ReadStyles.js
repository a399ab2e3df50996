// Reads back, from every frame of the page, how the browser styles each character of
// the fragment (the element #fragment), the fragment's rendered text and the first
// character of the paragraph after it (#after). The result goes into #result as base64
// of UTF-8 JSON, so that the dumped page carries it unchanged.
'use strict';

function styleAt(win, textNode, offset, length, stop) {
  const doc = win.document;
  const element = textNode.parentElement;
  const style = win.getComputedStyle(element);
  const lines = new Set();
  let position = 'baseline';
  for (let e = element; e && e !== doc.documentElement; e = e.parentElement) {
    const s = win.getComputedStyle(e);
    for (const line of s.textDecorationLine.split(' ')) {
      if (line !== 'none') lines.add(line);
    }
    if (position === 'baseline' && (s.verticalAlign === 'super' || s.verticalAlign === 'sub')) {
      position = s.verticalAlign;
    }
    if (e === stop) break;
  }
  // The nearest box with a background colour, and the nearest with a picture, from the
  // character's element outwards, and whether the character lies inside that box.
  let c = null;
  const boxBehind = (shows) => {
    for (let e = element; e; e = e.parentElement) {
      const value = shows(win.getComputedStyle(e));
      if (value === null) continue;
      if (!c) {
        const range = doc.createRange();
        range.setStart(textNode, offset);
        range.setEnd(textNode, offset + length);
        c = range.getBoundingClientRect();
      }
      const b = e.getBoundingClientRect();
      const behind = c.left >= b.left - 0.5 && c.right <= b.right + 0.5 &&
                     c.top >= b.top - 0.5 && c.bottom <= b.bottom + 0.5;
      return {value, behind};
    }
    return {value: null, behind: false};
  };
  const background = boxBehind((s) => {
    const colour = s.backgroundColor;
    return colour !== 'rgba(0, 0, 0, 0)' && colour !== 'transparent' ? colour : null;
  });
  const picture = boxBehind((s) => (s.backgroundImage !== 'none' ? s.backgroundImage : null));
  return {
    text: textNode.data.substr(offset, length),
    colour: style.color,
    size: parseFloat(style.fontSize),
    weight: style.fontWeight,
    italic: style.fontStyle === 'italic',
    family: style.fontFamily,
    lines: [...lines].sort(),
    position: position,
    background: background.value,
    behind: background.behind,
    picture: picture.value,
    pictureBehind: picture.behind,
  };
}

// Every character that is not white space, in order: the characters a reader sees
// (grapheme clusters), within each text node.
function charactersOf(win, root) {
  const walker = win.document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const segmenter = new Intl.Segmenter('und', {granularity: 'grapheme'});
  const out = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    for (const {segment, index} of segmenter.segment(node.data)) {
      if (!/^\s$/.test(segment)) out.push(styleAt(win, node, index, segment.length, root));
    }
  }
  return out;
}

// What of a script reached the fragment: attributes that run script (on...), addresses
// that do (javascript:, data:, vbscript:, in an attribute or a style's url()), script
// elements, and the calls the frame counted.
function hostileOf(win, root) {
  const scriptAddress = /^(javascript|data|vbscript):/;
  const bare = (text) => text.replace(/[\t\n\r]/g, '').trim().toLowerCase();
  let events = 0;
  let addresses = 0;
  for (const e of [root, ...root.querySelectorAll('*')]) {
    for (const a of e.attributes) {
      if (a.name.toLowerCase().startsWith('on')) events++;
      if (scriptAddress.test(bare(a.value))) addresses++;
    }
    // The addresses of the style as the browser parsed it, in the properties that load
    // one (a face's name may hold any text in its quotes).
    for (const property of ['background-image', 'list-style-image', 'border-image-source',
                            'cursor', 'mask-image', 'content']) {
      const value = e.style ? e.style.getPropertyValue(property) : '';
      for (const m of value.matchAll(/url\(\s*['"]?([^'")]*)/gi)) {
        if (scriptAddress.test(bare(m[1]))) addresses++;
      }
    }
  }
  return {
    events: events,
    addresses: addresses,
    scripts: root.querySelectorAll('script, iframe, object, embed').length,
    calls: win.glimtexCalls,
  };
}

window.addEventListener('load', () => {
  const frames = [];
  for (const frame of document.querySelectorAll('iframe')) {
    const win = frame.contentWindow;
    const doc = win.document;
    frames.push({
      id: frame.id,
      characters: charactersOf(win, doc.getElementById('fragment')),
      text: doc.getElementById('fragment').innerText,
      after: charactersOf(win, doc.getElementById('after'))[0] || null,
      hostile: hostileOf(win, doc.getElementById('fragment')),
    });
  }
  const bytes = new TextEncoder().encode(JSON.stringify(frames));
  let binary = '';
  for (let k = 0; k < bytes.length; k += 4096) {
    binary += String.fromCharCode(...bytes.subarray(k, k + 4096));
  }
  document.getElementById('result').textContent = btoa(binary);
});
