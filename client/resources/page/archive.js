// The saved copy of a page.
'use strict';

const kArchivePolicy = `default-src 'none'; style-src 'unsafe-inline'; img-src cid: data:; ` +
    `base-uri 'none'; form-action 'none'`;

/** The addresses of the pictures of the last archive; picture N is "cid:pictureN@annalex" there. */
let archivePictures = [];

/** Leaves what makes sense outside the program: no controls, and no links but those to the web. */
function RemoveCheckboxAndLink() {
  const sheet = currentSheet();
  for (const control of sheet.querySelectorAll('.control')) control.remove();
  for (const link of sheet.querySelectorAll('a[href^="#"]')) link.replaceWith(...link.childNodes);
}

/** A whole document around the markup of a page's body, with its style and without any script. */
function ArchiveHtml(bodyHtml) {
  const archive = document.implementation.createHTMLDocument(document.title);
  archive.body.innerHTML = bodyHtml;
  archive.body.className = 'saved';
  archive.documentElement.lang = document.documentElement.lang;

  const policy = archive.createElement('meta');
  policy.httpEquiv = 'Content-Security-Policy';
  policy.content = kArchivePolicy;
  const style = archive.createElement('style');
  style.textContent = [...document.styleSheets[0].cssRules].map((rule) => rule.cssText).join('\n');
  archive.head.prepend(policy, style);

  for (const group of archive.querySelectorAll('.group')) group.open = true;
  const numbers = new Map();
  for (const picture of archive.querySelectorAll('img[src]')) {
    const source = picture.getAttribute('src');
    if (!numbers.has(source)) numbers.set(source, numbers.size);
    picture.setAttribute('src', `cid:picture${numbers.get(source)}@annalex`);
    for (const name of ['data-source', 'title', 'loading']) picture.removeAttribute(name);
  }
  archivePictures = [...numbers.keys()];
  return `<!DOCTYPE html>${archive.documentElement.outerHTML}`;
}

function ArchivePictures() {
  return archivePictures;
}
