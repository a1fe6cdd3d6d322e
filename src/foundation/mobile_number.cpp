#include "foundation/mobile_number.h"

#include "foundation/texts.h"

namespace {

// In code page 936 a full-width ASCII character is this byte, then the character with its high bit.
constexpr char kFullWidthLead = '\xA3';

std::string ToBytes(const CString& number, bool foldFullWidth) {
  const std::string bytes = number.CodePage936();
  if (!foldFullWidth) return bytes;
  std::string folded;
  bool marked = false;
  for (const char byte : bytes) {
    if (!marked && byte == kFullWidthLead) {
      marked = true;
    } else {
      folded += marked ? char(byte & 0x7F) : byte;
      marked = false;
    }
  }
  return folded;
}

CString ScanCharacters(const std::string& bytes) {
  const auto index = bytes.find_first_not_of("0123456789()*+");
  if (index == bytes.npos) return {};
  const char byte = bytes[index];
  if (byte & 0x80) return GetResourceString(L"SMS_Err_MobileNo_CN");
  const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
  return GetResourceString(letter ? L"SMS_Err_MobileNo_EN" : L"SMS_Err_MobileNo_Other");
}

}  // namespace

CString CheckMobileNoChars(const CString& number, bool foldFullWidth) {
  if (number.empty()) return GetResourceString(L"SMS_Err_MobileNo_Empty");
  return ScanCharacters(ToBytes(number, foldFullWidth));
}

CString CheckSmsMobileNo(const CString& number, bool foldFullWidth) {
  if (number.empty()) return GetResourceString(L"SMS_Err_MobileNo_Empty");
  if (number.size() < 10 || number.size() > 12) return GetResourceString(L"SMS_Err_MobileNo_Wrong");
  // A character that no number may hold is named before a wrong beginning, so that full-width
  // digits that are not folded are called what they are.
  const std::string bytes = ToBytes(number, foldFullWidth);
  if (CString reason = ScanCharacters(bytes); !reason.empty()) return reason;
  for (const char* prefix : {"0", "13", "15", "18"}) {
    if (bytes.starts_with(prefix)) return {};
  }
  return GetResourceString(L"SMS_Err_MobileNo_InvalidFormat");
}
