/*
 * Turns one line of a script into one stored message. `Compose` fills the fields common to all
 * messages, settles who speaks, and hands the text on: a transfer becomes a record of keys and
 * values, and other text is cut into plain pieces and bracketed tokens. The token writers keep two
 * forms in step, the readable `content` and the coded `contentex`. Ids come from the dice that the
 * caller passes in, so the order of the calls decides them.
 */
#include "client/sample/composer.h"

#include <algorithm>

#include "client/sample/sample.h"
#include "platform/files.h"

namespace client::sample {
namespace {

constexpr std::uint8_t kPlainContent = 0;
constexpr std::uint8_t kRichContent = 1;

struct Usage {
  const wchar_t* type;
  std::int32_t flag;
};

// A flag other than 0 marks a conversation of several people, and `Compose` relies on that to
// decide whether a message names its sender in `fromuid`.
Usage UsageOf(Partner::Kind kind) {
  switch (kind) {
    case Partner::Kind::kMobile:
      return {L"MM", 0};
    case Partner::Kind::kTribe:
      return {L"TM", 4};
    case Partner::Kind::kMultiChat:
      return {L"TTM", 5};
    default:
      return {L"IM", 0};
  }
}

struct Transfer {
  enum class What { kFile, kLostFile, kFolder };

  std::wstring_view opening;
  What what;
  bool offline = false;
  int failures = 0;
};

constexpr Transfer kTransfers[] = {{L"[file ", Transfer::What::kFile},
                                   {L"[offline ", Transfer::What::kFile, true},
                                   {L"[lost ", Transfer::What::kLostFile},
                                   {L"[folder ", Transfer::What::kFolder},
                                   {L"[partial ", Transfer::What::kFolder, false, 2}};
constexpr int kFilesInFolder = 3;
constexpr std::int64_t kLostFileSize = 734'003'200;
constexpr std::int64_t kBytesPerSecond = 2'000'000;

}  // namespace

Composer::Composer(const std::vector<Partner>& cast, Assets& assets, Dice& dice)
    : assets_(assets), dice_(dice) {
  // Only pointers are kept, so the vector must not grow or be changed while this object is in use.
  for (const Partner& partner : cast) cast_[partner.uid] = &partner;
}

Partner Composer::Find(const CString& uid) const {
  const auto found = cast_.find(uid);
  return found == cast_.end() ? Partner{.uid = uid, .name = uid} : *found->second;
}

CString Composer::NewId() {
  // The first half is drawn in a statement of its own, because the order in which arguments are
  // evaluated is left to the compiler, and the ids could differ between builds.
  const std::uint64_t high = dice_.Bits();
  return Format(L"%016x%016x", high, dice_.Bits());
}

CIMTextMessage Composer::Compose(const CString& uid, const Line& line, std::int64_t time) {
  const Partner partner = Find(uid);
  const Usage usage = UsageOf(partner.kind);
  CIMTextMessage message{.uuid = NewId(),
                         .msgtype = line.type.empty() ? usage.type : line.type,
                         .uid = uid,
                         .dtime = time,
                         .contenttype = kRichContent,
                         .bsend = line.speaker != Line::kUser,
                         .flag = usage.flag};
  // A notice has no author, so it returns before `nick` and `fromuid` are set.
  if (line.speaker == Line::kNotice) {
    message.contenttype = kPlainContent;
    message.content = message.contentex = line.text;
    return message;
  }

  const Partner author = !message.bsend ? Partner{.uid = kSampleUser, .name = kUserName}
                         : line.speaker == Line::kPartner ? partner
                                                          : Find(line.speaker);
  message.nick = author.name;
  if (usage.flag != 0) message.fromuid = author.uid;
  // These types carry their text as it stands, and brackets in it are not read as tokens. For the
  // others a transfer is tried first, because `WriteToken` would turn its unknown word into a
  // sticker.
  if (line.type == L"SM" || line.type == L"SSM" || line.type == L"ACM" || line.type == L"RM") {
    message.content = message.contentex = line.text;
  } else if (!WriteTransfer(line.text, message)) {
    message.contentex = author.font;
    WriteRichText(line.text, message);
  }
  return message;
}

void Composer::WriteRichText(const CString& text, CIMTextMessage& message) {
  bool isToken = text.starts_with(L'[');
  for (std::size_t from = isToken; from < text.size(); isToken = !isToken) {
    // Text and tokens alternate: "Hi [/:)]!" gives "Hi ", then the token "/:)", then "!". Between
    // two adjacent tokens lies an empty piece, which is skipped. When no further bracket is found,
    // the minimum makes the last piece run to the end.
    const std::size_t end = std::min(text.find(isToken ? L']' : L'[', from), text.size());
    const CString piece = text.substr(from, end - from);
    if (isToken) {
      WriteToken(piece, message);
    } else if (!piece.empty()) {
      message.content += piece;
      message.contentex += L"\\T" + piece;
    }
    from = end + 1;
  }
}

void Composer::WriteToken(const CString& token, CIMTextMessage& message) {
  const auto write = [&](const CString& plain, const CString& rich) {
    message.content += plain;
    message.contentex += rich;
  };
  const std::vector<CString> words = token.Split(L" ");
  if (token.starts_with(L'\\')) {
    write({}, token);
  } else if (token.starts_with(L'/')) {
    write(token, L"\\T" + token);
  } else if (words[0] == L"link") {
    // The search starts behind the address, which may itself contain the first word of the text.
    // In "link a.b go on" it starts at 4 + 3 + 2 = 9 and yields "go on", blanks included.
    const CString text =
        token.substr(token.find(words.at(2), words[0].size() + words[1].size() + 2));
    write(text, L"\\L" + words[1] + L'$' + text);
  } else if (words[0] == L"picture") {
    write(L"[Picture]", L"\\P" + assets_.Picture(_wtoi(words.at(1).c_str())) + L"\\R");
  } else {
    const wchar_t* animation = token == L"animation" ? L"<4>star<4>star<1>0" : L"";
    write(L"[Star]", Format(L"\\P%s<5>/star<4>Star%s\\R", assets_.Sticker(), animation));
  }
}

bool Composer::WriteTransfer(const CString& text, CIMTextMessage& message) {
  const auto* transfer = std::ranges::find_if(
      kTransfers, [&](const Transfer& each) { return text.starts_with(each.opening); });
  if (transfer == std::end(kTransfers)) return false;

  // The name lies between the opening and the last character: "[file a.doc]" has 12, and less 6
  // and 1 that leaves the 5 of "a.doc". The bracket must therefore end the line.
  const CString name =
      text.substr(transfer->opening.size(), text.size() - transfer->opening.size() - 1);
  const bool folder = transfer->what == Transfer::What::kFolder;
  const std::int64_t size = folder ? assets_.PictureFolder(name, kFilesInFolder)
                            : transfer->what == Transfer::What::kFile ? assets_.Document(name)
                                                                      : kLostFileSize;
  const CComPtr<IXParam> record = CreateXParam();
  const auto put = [&](const wchar_t* key, std::int64_t value) {
    record->Root().Append(key, value);
  };
  record->Root().Append(L"file_full_path_", FromNativePath(assets_.TransferPath(name)));
  record->Root().Append(L"contact_id_", message.uid);
  put(L"transmission_direction_", message.bsend);
  put(L"file_size_", size);
  put(L"transmission_begin_", message.dtime);
  // At least one second; a lost file takes 1 + 734,003,200 / 2,000,000 = 368.
  put(L"transmission_end_", message.dtime + 1 + size / kBytesPerSecond);
  put(L"offline_file_", transfer->offline);
  put(L"is_folder_", folder);
  put(L"is_total_success_", transfer->failures == 0);
  put(L"success_counts_", folder ? kFilesInFolder : 1);
  put(L"failed_counts_", transfer->failures);

  message.msgtype = L"FM";
  message.content = name;
  message.contentex = record->SaveText();
  message.contenttype = kPlainContent;
  return true;
}

}  // namespace client::sample
