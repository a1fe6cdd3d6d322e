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
  for (const entry of sheet.querySelectorAll('.ticked')) entry.classList.remove('ticked');
  for (const link of sheet.querySelectorAll('a[href^="#"]')) link.replaceWith(...link.childNodes);
}

/** A whole document around the markup of a page's body, with its style and without any script. */
function ArchiveHtml(bodyHtml) {
  // In a document of its own, which loads nothing.
  const {body} = document.implementation.createHTMLDocument('');
  body.innerHTML = bodyHtml;
  body.className = 'saved';
  for (const group of body.querySelectorAll('.group')) group.open = true;
  const numbers = new Map();
  for (const picture of body.querySelectorAll('img[src]')) {
    const source = picture.getAttribute('src');
    if (!numbers.has(source)) numbers.set(source, numbers.size);
    picture.setAttribute('src', `cid:picture${numbers.get(source)}@annalex`);
    for (const name of ['data-source', 'title']) picture.removeAttribute(name);
  }
  archivePictures = [...numbers.keys()];

  const style = [...document.styleSheets[0].cssRules].map((rule) => rule.cssText).join('\n');
  return `<!DOCTYPE html><html lang="${document.documentElement.lang}"><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="${kArchivePolicy}">
<title>${document.title}</title><style>${style}</style></head>${body.outerHTML}</html>`;
}

function ArchivePictures() {
  return archivePictures;
}
