// The sheet: the head line and the entries of one page of history.
//
// A new sheet is filled outside the document and takes the old one's place in one step, so nothing
// half built is ever painted or laid out. Export replaces the body's markup, so whatever must last
// is kept in the elements.
'use strict';

/** What the head line offers, by the head type. */
const kHeadKinds = {0: 'list', 1: 'contact', 2: 'tribe', 3: 'contact', 6: 'requests'};

/** The sheet in the making, if any. */
let draft = null;
/** True while the view says that more calls of the same operation will follow. */
let held = false;
/** Puts the page where it belongs; it is run again as pictures arrive, until the user scrolls. */
let keepPosition = null;
/** Adjusts a new sheet just before it is shown. */
let beforePresenting = null;

const templates = new Map();

/** A copy of a template of the page, without the white space that lays its source out. */
function make(id) {
  if (!templates.has(id)) {
    const element = document.importNode(document.getElementById(id).content.children[0], true);
    for (const text of textNodesOf(element)) {
      if (!text.data.trim()) text.remove();
    }
    templates.set(id, element);
  }
  return templates.get(id).cloneNode(true);
}

const kIsolateDirections = {'\u2066': 'ltr', '\u2067': 'rtl', '\u2068': 'auto'};
const kEndOfIsolate = '\u2069';
/** Comes before each isolate mark that is a character of a name itself. */
const kNamesOwnMark = '\u001E';

/** The isolates that a name opened itself, as against those that set a name apart. */
const namesOwnIsolates = new WeakSet();

/**
 * A character of a name that the bidirectional algorithm would take for the beginning or the end
 * of an isolate. Standing in a box of its own, it acts on nothing outside that box, yet it stays
 * in the text that is copied and saved.
 */
function keptMark(character) {
  const element = document.createElement('span');
  element.className = 'kept-mark';
  element.textContent = character;
  return element;
}

/**
 * Sets the text of `element`, in which the program put each name that others chose between a
 * directional isolate and its end. The page shows each such name as an element of its own, so
 * those marks are never copied or saved. A name's own isolate marks come each after
 * `kNamesOwnMark`: they are kept as characters, and act within the name only.
 */
function setIsolatedText(element, text) {
  element.replaceChildren();
  let parent = element;
  let run = '';
  let namesOwn = false;
  const flush = () => {
    if (run) parent.append(run);
    run = '';
  };
  const open = (character) => {
    const inner = parent.appendChild(document.createElement('bdi'));
    inner.dir = kIsolateDirections[character];
    parent = inner;
    return inner;
  };
  for (const character of text) {
    if (namesOwn) {
      namesOwn = false;
      flush();
      if (character in kIsolateDirections) {
        namesOwnIsolates.add(open(character));
        parent.append(keptMark(character));
      } else if (namesOwnIsolates.has(parent)) {
        parent.append(keptMark(character));
        parent = parent.parentElement;
      } else {
        parent.append(keptMark(character));
      }
    } else if (character === kNamesOwnMark) {
      namesOwn = true;
    } else if (character in kIsolateDirections) {
      flush();
      open(character);
    } else if (character === kEndOfIsolate && parent !== element) {
      flush();
      // The end of a name also ends what the name left open.
      while (namesOwnIsolates.has(parent)) parent = parent.parentElement;
      parent = parent.parentElement;
    } else {
      run += character;
    }
  }
  flush();
}

/** The text that `setIsolatedText` shows for `text`. */
function isolatedText(text) {
  const element = document.createElement('span');
  setIsolatedText(element, text);
  return element.textContent;
}

/** For reading; an empty one stands in while the page has none. */
function currentSheet() {
  return draft ?? document.querySelector('.sheet') ?? make('sheet');
}

function sheetToFill() {
  return draft ?? document.querySelector('.sheet') ?? startDraft();
}

function startDraft() {
  draft = make('sheet');
  watchPictures(draft);
  queueMicrotask(() => held || present());
  return draft;
}

function present() {
  if (!draft) return;
  const sheet = draft;
  draft = null;
  sheet.classList.toggle('empty', !sheet.querySelector('.entry'));
  document.body.replaceChildren(sheet);
  const top = sheet.classList.contains('results');
  holdPosition(() => scrollTo(0, top ? 0 : document.documentElement.scrollHeight));
  beforePresenting?.(sheet);
}

/** An export only reads a new sheet's markup; laying it out would cost more than the rest. */
function presentUnseen() {
  if (draft) document.body.classList.add('unseen');
  present();
}

function setHeld(value) {
  held = value;
  if (held) return;
  present();
  document.body.classList.remove('unseen');
}

function holdPosition(scroll) {
  keepPosition = scroll;
  requestAnimationFrame(restorePosition);
}

function restorePosition() {
  if (!document.body.classList.contains('unseen')) keepPosition?.();
}

/**
 * Reading the fonts takes longer than laying out a page of entries, so a new page reads them while
 * it waits for its first calls. Nothing sees the sample, which goes in the same task.
 */
addEventListener('load', () => setTimeout(() => {
  const sample = document.body.appendChild(document.createElement('div'));
  sample.className = 'font-sample';
  sample.innerHTML = 'Aa 中文 <b class="name">Aa 中文</b>';
  sample.offsetHeight;
  sample.remove();
}));

new ResizeObserver(restorePosition).observe(document.documentElement);
// Entries that come into view are laid out only then, and grow the page again within the frame
// that moved it. The engine says so as an error; the late sizes simply arrive with the next frame.
addEventListener('error', (event) => {
  if (event.message.startsWith('ResizeObserver loop')) event.preventDefault();
});
addEventListener('resize', restorePosition);
for (const type of ['wheel', 'pointerdown', 'keydown']) {
  addEventListener(type, () => keepPosition = null, {capture: true, passive: true});
}

function ClearContent() {
  forgetElements();
  startDraft();
}

function IsContentEmpty() {
  return !currentSheet().querySelector('.entry');
}

/** A page has one head line, so the tag tells nothing apart. */
function AddHeadInfoByType(tag, text, type) {
  const sheet = sheetToFill();
  sheet.dataset.kind = kHeadKinds[type] ?? '';
  sheet.querySelector('.head').textContent = text;
}

function RemoveHeadInfo(tag) {
  AddHeadInfoByType(tag, '');
}

/** Puts an entry at the end, under `title` when there is one; true when it begins a group. */
function placeEntry(entry, title) {
  const sheet = sheetToFill();
  const entries = sheet.querySelector('.entries');
  sheet.classList.remove('empty');
  let parent = entries;
  if (title) {
    parent = entries.lastElementChild;
    // One element, so that the pieces of the title are not set apart like the marks beside it.
    const caption = document.createElement('span');
    setIsolatedText(caption, title);
    // What the title shows, without the marks that set its names apart.
    const shown = caption.textContent;
    if (!parent?.matches('.group') || parent.dataset.title !== shown) {
      parent = entries.appendChild(make('group'));
      parent.dataset.title = shown;
      parent.firstElementChild.append(caption);
    }
  }
  parent.append(entry);
  return !entry.previousElementSibling?.matches('.entry');
}

function dateGroups() {
  return [...currentSheet().querySelectorAll('.group')];
}

function foldGroups(folded) {
  keepPosition = null;
  for (const group of dateGroups()) group.open = !folded;
}

function DateAllUp() {
  foldGroups(true);
}

function DateAllDown() {
  foldGroups(false);
}

function IsDateAllUp() {
  return dateGroups().every((group) => !group.open);
}

function IsDateAllDown() {
  return dateGroups().every((group) => group.open);
}

/** Says so when the page has been loaded anew after a failure of the engine. */
function ShowInterruption() {
  if (!draft && !document.body.firstElementChild) document.body.append(make('interrupted'));
}
