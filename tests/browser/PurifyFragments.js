// Sanitizes fragments as a blog editor that uses DOMPurify does: DOMPurify.sanitize with
// its default settings, in the page. The page loads purify.min.js before this script
// and sets glimtexFragments to the fragments' JSON array as base64 of UTF-8; the
// sanitized fragments go into #result in the same way, in order.
'use strict';

window.addEventListener('load', () => {
  const input = Uint8Array.from(atob(window.glimtexFragments), (c) => c.charCodeAt(0));
  const fragments = JSON.parse(new TextDecoder().decode(input));
  const sanitized = fragments.map((fragment) => DOMPurify.sanitize(fragment));
  const bytes = new TextEncoder().encode(JSON.stringify(sanitized));
  let binary = '';
  for (let k = 0; k < bytes.length; k += 4096) {
    binary += String.fromCharCode(...bytes.subarray(k, k + 4096));
  }
  document.getElementById('result').textContent = btoa(binary);
});
