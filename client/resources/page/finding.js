// Finding entries, and keywords in them.
'use strict';

/** Also finds a file record. */
function GetMsgById(id) {
  return currentSheet().querySelector(`.entry[data-id="${CSS.escape(id)}"]`);
}

function GetFileRecordById(id) {
  const entry = GetMsgById(id);
  return entry?.matches('.file') ? entry : null;
}

function EnsureMsgVisible(id) {
  const entry = GetMsgById(id);
  if (!entry) return;
  present();
  entry.closest('.group')?.setAttribute('open', '');
  holdPosition(() => {
    entry.scrollIntoView({block: entry.offsetHeight < innerHeight / 2 ? 'center' : 'start'});
  });
}

function SetSearchResultBackGroud(entry) {
  entry?.classList.add('found');
}

/** Marks every `keyword` in the entry's body, in any case and across changes of font. */
function Highlight(entry, keyword, colour) {
  const literal = keyword.trim().replace(/[\\^$.*+?()[\]{}|]/g, '\\$&').replace(/\s+/g, '\\s+');
  if (!literal) return;
  const nodes = textNodesOf(entry.querySelector('.file-name') ?? entry.lastElementChild);
  const matches = [...nodes.map((node) => node.data).join('').matchAll(new RegExp(literal, 'giu'))];

  let next = 0;
  let start = 0;
  for (let node of nodes) {
    const end = start + node.length;
    while (next < matches.length && matches[next].index < end) {
      const matchEnd = matches[next].index + matches[next][0].length;
      const hit = node.splitText(Math.max(matches[next].index - start, 0));
      start += node.length;
      node = hit.splitText(Math.min(matchEnd, end) - start);
      start += hit.length;
      markText(hit, colour);
      if (matchEnd > end) break;
      ++next;
    }
    start = end;
  }
}

function markText(text, colour) {
  if (text.parentElement.localName === 'mark') return;
  const mark = document.createElement('mark');
  mark.style.backgroundColor = colour;
  text.replaceWith(mark);
  mark.append(text);
}

function SelectedText() {
  present();
  return getSelection().toString();
}

function SelectAll() {
  present();
  getSelection().selectAllChildren(currentSheet().querySelector('.entries'));
}

function ClearSelection() {
  getSelection().removeAllRanges();
}
