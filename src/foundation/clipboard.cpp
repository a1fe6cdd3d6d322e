/*
 * Registers the private clipboard format once, when the shared instance is first asked for.
 */
#include "foundation/clipboard.h"

#include "platform/shell.h"

ClipBoardMgr::ClipBoardMgr() : format_(RegisterClipboardFormat(L"Clip.KemQV")) {}

const ClipBoardMgr& ClipBoardMgr::Instance() {
  static const ClipBoardMgr instance;
  return instance;
}
