#pragma once

/// Owns the component's private clipboard format, "Clip.KemQV", which marks what it has copied.
class ClipBoardMgr {
 public:
  /// Registers the format on first use. Any thread.
  static const ClipBoardMgr& Instance();
  unsigned Format() const { return format_; }

 private:
  ClipBoardMgr();

  unsigned format_;
};
