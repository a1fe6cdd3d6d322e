// The page's end of its link with the view: calls arrive in batches through `RunCalls`, and the
// page's own calls and notifications leave through the web channel.
'use strict';

/** The longest piece of a text that travels at once; the engine limits the size of a message. */
const kPieceLength = 4 << 20;

/** The elements that the view knows, by handle. No handle is used twice, even after a reload. */
const elements = new Map();
let handleCount = 0;

let incomingPieces = [];
let outgoingText = '';

/** The page's calls that await their answers, by number. */
const openCalls = new Map();
let callCount = 0;

const view = new Promise((resolve) => {
  new QWebChannel(qt.webChannelTransport, (channel) => resolve(channel.objects.view));
});

function forgetElements() {
  elements.clear();
}

function decode(value) {
  if (value?.pieces) return incomingPieces.splice(0).join('');
  if (!value?.handle) return value;
  if (!elements.has(value.handle)) throw new ReferenceError('The element has left the page');
  return elements.get(value.handle);
}

function encode(value) {
  if (Array.isArray(value)) return value.map(encode);
  if (!(value instanceof Element)) return value;
  const handle = `${performance.timeOrigin}:${++handleCount}`;
  elements.set(handle, value);
  const attributes = Object.fromEntries([...value.attributes].map((a) => [a.name, a.value]));
  if (value.dataset.source) attributes.src = value.dataset.source;
  return {handle, tag: value.localName, attributes};
}

/**
 * Runs each [function, arguments, handle for its result]. `awaited` says that the view waits for
 * the last one's answer, which comes back as JSON and has no value after a failure. `more` says
 * that the view's operation goes on after this batch.
 */
function RunCalls(calls, awaited, more) {
  setHeld(true);
  let answer = {};
  for (const [name, args, handle] of calls) {
    try {
      answer = {value: window[name](...args.map(decode)) ?? null};
      if (handle) elements.set(handle, answer.value);
    } catch (error) {
      console.error(`${name}: ${error}`);
      answer = {};
    }
  }
  setHeld(more);
  return awaited ? JSON.stringify({value: encode(answer.value)}) : '';
}

function AddPiece(piece) {
  incomingPieces.push(piece);
}

/** Calls a function that answers with a long text, and gives the first piece of that. */
function FirstPiece(name, ...args) {
  outgoingText = window[name](...args);
  return NextPiece();
}

/** The piece, and whether another follows. */
function NextPiece() {
  const splitsPair = outgoingText.codePointAt(kPieceLength - 1) > 0xffff;
  const piece = outgoingText.slice(0, kPieceLength + splitsPair);
  outgoingText = outgoingText.slice(piece.length);
  return [piece, outgoingText !== ''];
}

function RootElement() {
  presentUnseen();
  return document.documentElement;
}

function BodyElement() {
  presentUnseen();
  return document.body;
}

function Identity(element) {
  return element;
}

function Descendants(element, tag) {
  return [...element.getElementsByTagName(tag)];
}

function LinksAndPictures(element) {
  return [...Descendants(element, 'a'), ...GetImages(element)];
}

function ReadProperty(element, name) {
  if (element.contains(document.body)) presentUnseen();
  return element[name];
}

function WriteInnerHtml(element, html) {
  element.innerHTML = html;
}

/** Calls a method of the window. The promise fails when the method does. */
async function callWindow(name, ...args) {
  const number = ++callCount;
  (await view).Call(number, name, args);
  return new Promise((resolve, reject) => openCalls.set(number, {name, resolve, reject}));
}

function AnswerCall(number, succeeded, value) {
  const {name, resolve, reject} = openCalls.get(number);
  openCalls.delete(number);
  if (succeeded) resolve(value);
  else reject(new Error(`${name} failed`));
}

async function notifyWindow(code, element) {
  (await view).Notify(code, element ? encode(element) : {});
}
