// Makes a message body safe to insert. A body is written by its sender, while the page can delete
// history and open files: only formatting, pictures and ordinary links get through.
'use strict';

const kWebAddress = /^(https?:\/\/|ftp:\/\/|mailto:)/i;
const kClientLink = /^#(MagicEmotionPlay|OpenChatDlg)/;
/** The window opens the path of any link that holds one of these, wherever it stands. */
const kFileMarker = /#Open(File|Folder)/i;

const kAllowedTags = [
  'a', 'b', 'big', 'blockquote', 'br', 'caption', 'center', 'code', 'dd', 'del', 'div', 'dl', 'dt',
  'em', 'font', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'hr', 'i', 'img', 'ins', 'li', 'ol', 'p', 'pre',
  's', 'small', 'span', 'strike', 'strong', 'sub', 'sup', 'table', 'tbody', 'td', 'tfoot', 'th',
  'thead', 'tr', 'tt', 'u', 'ul',
];
/**
 * The cleaner copies the content of each element that it drops, so a few kilobytes of those, one
 * inside the other, would hold the window up for seconds. Of such a body only the text is shown.
 */
const kTooDeeplyNested = `:not(${kAllowedTags}) `.repeat(12);

const kStyleProperties = [
  'color', 'background-color', 'font-weight', 'font-style', 'text-decoration-line', 'text-align',
];

/** What a sender has who never chose a font; such text is set in the page's own. */
const kDefaultFace = /^["']?(宋体|SimSun|)["']?$/i;
const kDefaultPoints = 9;
const kPointsPerUnit = {pt: 1, px: 0.75};
const kFontScale = {least: 0.85, most: 2.6};

/**
 * Bodies are parsed in a document where nothing runs or loads. One for each body would double the
 * cost; one for all would get ever slower, since it tracks the iterator of every cleaning.
 */
const kBodiesPerDocument = 32;
let inertDocument = null;
let bodyCount = 0;

/**
 * What the program reads back from an entry comes from the program alone: a link's safety mark
 * ("IsCheckSafe", which would end the safety check of every link after it), class and title, any
 * class, id or data attribute. A body keeps only what a sender may choose: how the text looks, where
 * a link leads, and a picture with its emotion's name and shortcut.
 */
DOMPurify.setConfig({
  ALLOWED_TAGS: kAllowedTags,
  ALLOWED_ATTR: [
    'accelerator', 'align', 'alt', 'color', 'colspan', 'emotion-name', 'face', 'href', 'name',
    'rowspan', 'size', 'src', 'style', 'title',
  ],
  ADD_URI_SAFE_ATTR: ['accelerator', 'emotion-name'],
  ALLOW_ARIA_ATTR: false,
  ALLOW_DATA_ATTR: false,
  // The hook below admits fewer addresses than the library would.
  ALLOW_UNKNOWN_PROTOCOLS: true,
  IN_PLACE: true,
});

DOMPurify.addHook('afterSanitizeAttributes', (element) => {
  if (element.nodeType !== Node.ELEMENT_NODE) return;
  const [href, name, source] = ['href', 'name', 'src'].map((key) => takeAttribute(element, key));
  cleanStyle(element);
  if (element.localName === 'a') {
    // The sender chooses neither how safe a link looks nor where it seems to lead.
    element.removeAttribute('title');
    restoreLink(element, href, name);
  }
  if (element.localName === 'img') SetPictureSource(element, source);
});

function takeAttribute(element, name) {
  const value = element.getAttribute(name) ?? '';
  element.removeAttribute(name);
  return value;
}

function restoreLink(anchor, href, name) {
  if (kFileMarker.test(href)) return;
  if (kClientLink.test(href)) {
    anchor.setAttribute('href', href);
    if (name) anchor.setAttribute('name', name);
    return;
  }
  const address = /^www\./i.test(href) ? `http://${href}` : href;
  if (!kWebAddress.test(address)) return;
  anchor.setAttribute('href', address);
  // Until the safety check has judged it.
  anchor.className = 'UnknownUrl';
  anchor.title = address;
}

function cleanStyle(element) {
  if (!element.hasAttribute('style') && !element.hasAttribute('face')) return;
  const {style} = element;
  const kept = kStyleProperties.map((property) => [property, style.getPropertyValue(property)]);
  const face = takeAttribute(element, 'face') || style.fontFamily;
  if (!kDefaultFace.test(face)) kept.push(['font-family', `${face}, var(--font)`]);
  kept.push(['font-size', scaledFontSize(style.fontSize)]);

  element.removeAttribute('style');
  for (const [property, value] of kept) {
    if (value) style.setProperty(property, value);
  }
}

/** A size relative to the page's, within what stays readable; empty for the default. */
function scaledFontSize(size) {
  const [, number, unit] = /^([\d.]+)(pt|px)$/.exec(size) ?? [];
  const scale = number * kPointsPerUnit[unit] / kDefaultPoints;
  if (!scale || scale === 1) return '';
  return `${Math.min(Math.max(scale, kFontScale.least), kFontScale.most).toFixed(2)}rem`;
}

/** Bodies write every space as a no-break one, which would make lines break inside words. */
function allowLineBreaks(root) {
  for (const text of textNodesOf(root)) {
    if (text.data.includes('\u00a0')) text.data = text.data.replace(/\u00a0(?!\u00a0)/g, ' ');
  }
}

function textNodesOf(root) {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const nodes = [];
  while (walker.nextNode()) nodes.push(walker.currentNode);
  return nodes;
}

/** The nodes that may be shown of `html`. */
function cleanBody(html) {
  if (bodyCount++ % kBodiesPerDocument === 0) {
    inertDocument = document.implementation.createHTMLDocument('');
  }
  const holder = inertDocument.createElement('div');
  holder.innerHTML = html;
  if (holder.querySelector(kTooDeeplyNested)) holder.replaceChildren(holder.textContent);
  DOMPurify.sanitize(holder);
  allowLineBreaks(holder);

  const fragment = inertDocument.createDocumentFragment();
  while (holder.firstChild) fragment.append(holder.firstChild);
  return fragment;
}
