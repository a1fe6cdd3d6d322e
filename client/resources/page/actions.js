// What the user does in the page. Every listener is on the document, so it outlasts the markup.
'use strict';

const kNotification = {click: 100, menu: 101, dragStart: 111, dragEnd: 112};
const kAlertMilliseconds = 8000;

/** Each action, and what the user is told when it fails. */
const kActions = {
  'delete': [deleteTicked, 'Not every message could be deleted. What is left is still ticked.'],
  'save': [() => callWindow('JS_SaveAs'), 'The page could not be saved.'],
  'contact-details': [forSubject('JS_CheckContactInfo'), 'The details could not be shown.'],
  'contact-chat': [forSubject('JS_SendInstantMsg'), 'The chat could not be opened.'],
  'tribe-details': [forSubject('JS_CheckTribeInfo'), 'The details could not be shown.'],
  'tribe-chat': [forSubject('JS_SendTribeMsg'), 'The chat could not be opened.'],
  'requests': [() => callWindow('JS_AddContactReq'), 'The requests could not be shown.'],
  'context': [
    (entry) => callWindow('JS_GetMessageContext', entry.dataset.id),
    'The conversation could not be shown.',
  ],
  'reload': [() => callWindow('JS_RecalLayout', false), 'The messages could not be read.'],
};

/** True while an action runs, so that a double click does not start it twice. */
let acting = false;
/** The box that was clicked last, where a range begins. */
let lastTick = null;
let alertTimer = 0;

/** An action on the entry's sender or, in the head line, on whom the page is about. */
function forSubject(method) {
  return async (entry) => {
    const uid = entry ? entry.dataset.uid : await callWindow('JS_GetCurContactId');
    if (!uid) throw new Error('Nobody is selected');
    await callWindow(method, uid);
  };
}

async function act(button) {
  if (acting) return;
  acting = true;
  const [action, failure] = kActions[button.dataset.action];
  try {
    await action(button.closest('.entry'));
  } catch {
    showAlert(failure);
  } finally {
    acting = false;
  }
}

function showAlert(text) {
  document.querySelector('.alert')?.remove();
  const alert = document.createElement('p');
  alert.className = 'control alert';
  alert.setAttribute('role', 'alert');
  alert.textContent = text;
  (document.querySelector('.sheet') ?? document.body).append(alert);
  clearTimeout(alertTimer);
  alertTimer = setTimeout(() => document.querySelector('.alert')?.remove(), kAlertMilliseconds);
}

function ticks(sheet = currentSheet()) {
  return [...sheet.querySelectorAll('.tick')];
}

function setTick(box, ticked) {
  // The attribute is what survives when the markup is read and written back.
  box.checked = box.defaultChecked = ticked;
  box.parentElement.classList.toggle('ticked', ticked);
}

function showTickCount(sheet) {
  const boxes = ticks(sheet);
  const count = boxes.filter((box) => box.checked).length;
  const all = sheet.querySelector('.tick-all');
  all.checked = all.defaultChecked = count > 0 && count === boxes.length;
  all.indeterminate = count > 0 && count < boxes.length;
  const button = sheet.querySelector('.delete');
  button.textContent = count ? `Delete (${count})` : 'Delete';
  button.classList.toggle('armed', count > 0);
}

function onTick(box, wholeRange) {
  let boxes = ticks();
  if (box.matches('.tick')) {
    const from = wholeRange && boxes.includes(lastTick) ? lastTick : box;
    const ends = [boxes.indexOf(from), boxes.indexOf(box)];
    boxes = boxes.slice(Math.min(...ends), Math.max(...ends) + 1);
    lastTick = box;
  }
  const ticked = box.checked;
  for (const each of boxes) setTick(each, ticked);
  showTickCount(currentSheet());
}

/**
 * The window does not say whether the user confirmed, so the page removes nothing itself: it has
 * the window read the messages again, and ticks those that are still there. A call that fails does
 * not keep the page from asking for the rest: it may have failed after its message had gone, and
 * the window tells the user once for the whole batch. The page adds its word only when a ticked
 * message is left.
 */
async function deleteTicked() {
  const ids = ticks().filter((box) => box.checked).map((box) => box.parentElement.dataset.id);
  if (!ids.length) return callWindow('JS_DeleteMsg', null);

  let failed = false;
  const noting = (call) =>
    call.catch(() => {
      failed = true;
    });
  try {
    await noting(callWindow('JS_DeleteMsg', ids[0]));
    await Promise.all(ids.slice(1).map((id) => noting(callWindow('JS_DeleteMsgItem', id))));
  } finally {
    await reloadInPlace(new Set(ids));
  }
  if (IsContentEmpty()) await callWindow('JS_RecalLayout', true);
  if (failed && ticks().some((box) => box.checked)) throw new Error('Not every message has gone');
}

async function reloadInPlace(tickedIds) {
  const position = scrollY;
  const titleOf = (group) => group.firstElementChild.textContent;
  const folded = new Set(dateGroups().filter((group) => !group.open).map(titleOf));
  beforePresenting = (sheet) => {
    for (const box of ticks(sheet)) setTick(box, tickedIds.has(box.parentElement.dataset.id));
    for (const group of dateGroups()) group.open = !folded.has(titleOf(group));
    showTickCount(sheet);
    holdPosition(() => scrollTo(0, position));
  };
  try {
    await callWindow('JS_RecalLayout', false);
    present();
  } finally {
    beforePresenting = null;
  }
}

/**
 * The picture at `target`, if the view agreed to show it. The window would open, copy or save any
 * file that a picture names, so it never hears of another.
 */
function shownPicture(target) {
  return target instanceof HTMLImageElement && target.naturalWidth > 0 ? target : null;
}

function innermostElement(target) {
  return shownPicture(target) ?? target.closest(':not(img)');
}

document.addEventListener('click', (event) => {
  const {target} = event;
  const button = target.closest('button[data-action]');
  const link = target.closest('a[href]');
  if (link) event.preventDefault();

  if (button) act(button);
  else if (target.matches('.tick, .tick-all')) onTick(target, event.shiftKey);
  else if (link) notifyWindow(kNotification.click, link);
  else if (!target.closest('.bar')) notifyWindow(kNotification.click, innermostElement(target));
});

document.addEventListener('contextmenu', (event) => {
  const {target} = event;
  event.preventDefault();
  notifyWindow(kNotification.menu,
               shownPicture(target) ?? target.closest('a[href]') ?? innermostElement(target));
});

document.addEventListener('auxclick', (event) => event.preventDefault());
document.addEventListener('dragstart', () => notifyWindow(kNotification.dragStart));
document.addEventListener('dragend', () => notifyWindow(kNotification.dragEnd));
