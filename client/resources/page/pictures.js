// The pictures in messages. Each is fetched through the view's "pic:" scheme, which decides what
// may be shown.
'use strict';

const kStoredPicture = /^pic:/i;
const kEmotionPicture = /^pic:emotion\|/i;
const kLocalPicture = /^(file:\/\/|kemres:\/\/|[a-z]:\\|\\|\/(?!\/))/i;

/** Points a picture at a "pic:" address or a local file; any other source shows as missing. */
function SetPictureSource(picture, source) {
  delete picture.dataset.missing;
  delete picture.dataset.source;
  picture.className = kEmotionPicture.test(source) ? 'ImageStyle emotion' : 'ImageStyle';
  if (kStoredPicture.test(source)) {
    picture.setAttribute('src', source);
  } else if (kLocalPicture.test(source)) {
    picture.dataset.source = source;
    picture.setAttribute('src', `pic:local|${encodeURIComponent(source)}`);
  } else {
    picture.removeAttribute('src');
    markMissing(picture);
  }
}

function markMissing(picture) {
  picture.dataset.missing = '';
  picture.title = 'This picture is not available';
}

function GetImages(entry) {
  return [...entry.querySelectorAll('img')];
}

/** Keeps the entry's pictures within `width` pixels. */
function DisplayThumbnailImage(entry, width) {
  if (entry.querySelector('img')) entry.style.setProperty('--thumbnail', `${width}px`);
}

/** Puts a word in the place of every picture but the built-in emotions. */
function NotDisplayImages() {
  for (const picture of currentSheet().querySelectorAll('img:not(.emotion)')) {
    const word = document.createElement('span');
    word.className = 'withheld';
    word.textContent = 'Picture';
    picture.replaceWith(word);
  }
}

function SetImageVisitedStyle(picture) {
  picture?.classList.add('visited');
}

function ResetImagesStyle() {
  for (const picture of document.querySelectorAll('.visited')) picture.classList.remove('visited');
}

/** A failed load does not bubble, and a sheet in the making is outside the document. */
function watchPictures(root) {
  root.addEventListener('error', ({target}) => {
    if (target instanceof HTMLImageElement) markMissing(target);
  }, true);
}

watchPictures(document);
