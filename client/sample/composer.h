#pragma once

#include "client/sample/cast.h"

namespace client::sample {

/// Turns the lines of a script into messages as the client stores them.
class Composer {
 public:
  /// All three must outlive this object.
  Composer(const std::vector<Partner>& cast, Assets& assets, Dice& dice);

  /// `line` has no slots left. A `uid` that is not in the cast is that of a service.
  CIMTextMessage Compose(const CString& uid, const Line& line, std::int64_t time);

 private:
  Partner Find(const CString& uid) const;
  CString NewId();
  void WriteRichText(const CString& text, CIMTextMessage& message);
  void WriteToken(const CString& token, CIMTextMessage& message);
  /// False when `text` is no transfer.
  bool WriteTransfer(const CString& text, CIMTextMessage& message);

  std::map<CString, const Partner*> cast_;
  Assets& assets_;
  Dice& dice_;
};

}  // namespace client::sample
