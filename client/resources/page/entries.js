// The entries of a sheet. Only a body is markup; names, titles and paths are inserted as text.
'use strict';

const kLinkClasses = ['FriendlyUrl', 'UnsafeUrl', 'UnknownUrl'];
const kSenderColours = 8;

/**
 * The direction controls that a file name may hold, by the names under which it shows them. One of
 * them could reverse the name and hide its extension; no isolate around the name can stop that.
 */
const kFileNameControls = {
  '\u202A': 'LRE', '\u202B': 'RLE', '\u202C': 'PDF', '\u202D': 'LRO', '\u202E': 'RLO',
  '\u2066': 'LRI', '\u2067': 'RLI', '\u2068': 'FSI', '\u2069': 'PDI',
  '\u200E': 'LRM', '\u200F': 'RLM', '\u061C': 'ALM',
};

/**
 * `name` for the page, each direction control in it shown as its name between angle brackets,
 * which a file name on Windows cannot hold. What is opened is the name as it is.
 */
function withVisibleControls(name) {
  return name.replace(/[\u202A-\u202E\u2066-\u2069\u200E\u200F\u061C]/g,
                      (control) => `<${kFileNameControls[control]}>`);
}

/** The sender of the message appended last, whom a message without a name continues. */
let lastSender = '';

function makeEntry(kind, id, name, time) {
  const entry = make('entry');
  entry.className = `entry ${kind}`;
  entry.dataset.id = id;
  setIsolatedText(entry.querySelector('.name'), name);
  entry.querySelector('time').textContent = time;
  return entry;
}

function fillBody(entry, html) {
  const body = entry.lastElementChild;
  body.append(cleanBody(html));
  // Text without any markup has only its line ends for a layout.
  if (!body.firstElementChild) body.classList.add('plain');
}

/** Gives the entry a badge with the first letter of `name`, in a colour that goes with the name. */
function addBadge(entry, name) {
  // A direction mark, or any other character that shows nothing, is no letter to show.
  const letters = [...name.trim()].filter((letter) => !/\p{Cf}/u.test(letter));
  entry.dataset.initial = letters[0]?.toUpperCase() ?? '?';
  entry.dataset.colour =
      letters.reduce((sum, letter) => sum + letter.codePointAt(0), 0) % kSenderColours;
}

/** `isMessage` is false for the separators of an export. */
function AppendMsg(id, senderId, name, unused, time, fromPartner, html, isMessage, zero, title) {
  if (!isMessage && !id) return appendSeparator(html);
  lastSender = name || lastSender;
  const side = fromPartner ? 'partner' : 'own';
  const entry = makeEntry(side, id, lastSender, time);
  fillBody(entry, html);
  const first = placeEntry(entry, title);
  const previous = entry.previousElementSibling;
  if (!name && !first && previous.matches(`.${side}:not(.file)`)) {
    entry.classList.add('continued');
  } else if (fromPartner) {
    addBadge(entry, entry.querySelector('.name').textContent);
  }
  return entry;
}

function appendSeparator(html) {
  const separator = document.createElement('h2');
  separator.className = 'separator';
  separator.textContent = cleanBody(html).textContent.trim();
  placeEntry(separator, '');
  return separator;
}

function AppendHisSysNotify(id, name, time, html, zero, title) {
  const entry = makeEntry('notice', id, name, time);
  fillBody(entry, html);
  placeEntry(entry, title);
  // A notice gets no head operations. Outside a contact's conversation it can only be a hit.
  if (currentSheet().dataset.kind === 'list') offerContext(entry);
  return entry;
}

function AppendFileTransfers(id, contactId, contactName, time, sent, folder, path, size, duration,
                             isMessage, zero, title, offline) {
  const entry = makeEntry(`file ${sent ? 'own' : 'partner'}`, id,
                          `${sent ? 'Sent to' : 'Received from'} ${contactName}`, time);
  if (!sent) addBadge(entry, isolatedText(contactName));

  const card = entry.lastElementChild.appendChild(make('transfer'));
  const fileName = card.querySelector('.file-name');
  // Left to right as a whole, so that the name ends with its extension on the right.
  fileName.dir = 'ltr';
  const name = path.split(/[\\/]/).filter(Boolean).pop();
  fileName.textContent = name ? withVisibleControls(name) : 'Unnamed file';
  fileName.title = withVisibleControls(path.startsWith('\\') ? path.replaceAll('\\', '/') : path);
  const facts = [size, duration && `took ${duration}`, offline && 'offline file'];
  card.querySelector('.facts').textContent = facts.filter(Boolean).join(' · ');

  const [open, show] = card.querySelectorAll('a');
  open.setAttribute('href', '#OpenFile');
  open.name = path;
  show.name = folder;
  placeEntry(entry, title);
  return entry;
}

/** Takes the arguments of `AppendFileTransfers`, and then the text of the outcome. */
function AppendFolderTransfers(...args) {
  const state = args.pop();
  const entry = AppendFileTransfers(...args);
  entry.classList.add('folder');
  entry.querySelector('.state').textContent = state;
  entry.querySelector('a').setAttribute('href', '#OpenFolder');
  return entry;
}

/** Every hit can be seen in its conversation, whoever sent it and whether or not it is merged. */
function ShowMsgHeadOperation(entry, id, uid, show, siteName, siteAddress, isHit) {
  if (!entry) return;
  const header = entry.querySelector('header');
  if (uid && siteName) {
    const site = document.createElement('span');
    site.className = 'site';
    site.textContent = siteName;
    site.title = siteAddress;
    header.firstElementChild.after(site);
  }
  if (isHit) offerContext(entry);
  if (uid) {
    entry.dataset.uid = uid;
    header.append(make('sender-actions'));
  }
}

function offerContext(entry) {
  currentSheet().classList.add('results');
  const header = entry.querySelector('header');
  if (!header.querySelector('.context')) header.append(make('context-action'));
}

/** Marks a web link with its safety level; false for a link of any other kind. */
function InsertSafeUrlImage(level, anchor) {
  if (!kLinkClasses.includes(anchor?.className)) return false;
  anchor.className = kLinkClasses[level] ?? 'UnknownUrl';
  return true;
}
