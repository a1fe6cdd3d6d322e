#include "client/store/text_index.h"

#include <set>

namespace client {
namespace {

constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kCodeCount = kDigits.size() * kDigits.size();
constexpr std::size_t kAsciiCount = 128;
// Further terms of a long keyword would cost more than the few candidates that they rule out.
constexpr std::size_t kMostQueryTerms = 12;

bool IsAscii(wchar_t character) { return std::size_t(character) < kAsciiCount; }

// Two digits that the index's tokenizer leaves as they are.
void AppendCode(std::string& terms, wchar_t character) {
  const std::size_t code =
      IsAscii(character) ? character : kAsciiCount + character % (kCodeCount - kAsciiCount);
  terms += kDigits[code / kDigits.size()];
  terms += kDigits[code % kDigits.size()];
}

std::size_t TermLength(std::wstring_view rest) {
  return rest.size() >= 2 && IsAscii(rest[0]) && IsAscii(rest[1]) ? 3 : 2;
}

// Near the end of a text the term is cut short.
void AppendTerm(std::string& terms, std::wstring_view rest) {
  for (const wchar_t character : rest.substr(0, TermLength(rest))) AppendCode(terms, character);
}

std::string TermsOf(std::string_view content) {
  const CString text = CString::FromUtf8(content).Lowered();
  std::string terms;
  for (std::wstring_view rest = text; !rest.empty(); rest.remove_prefix(1)) {
    AppendTerm(terms, rest);
    terms += ' ';
  }
  return terms;
}

// What the index is asked for a keyword.
struct Question {
  /// Terms that each candidate has, separated by blanks.
  std::string terms;
  /// When the keyword is shorter than a term, the beginning of the terms of which a candidate has
  /// one, and no terms.
  std::string prefix;
};

Question QuestionFor(const CString& keyword) {
  const CString text = keyword.Lowered();
  std::set<std::string> terms;
  for (std::wstring_view rest = text;
       rest.size() >= TermLength(rest) && terms.size() < kMostQueryTerms; rest.remove_prefix(1)) {
    std::string term;
    AppendTerm(term, rest);
    terms.insert(term);
  }

  Question question;
  for (const std::string& term : terms) question.terms += term + ' ';
  if (terms.empty()) AppendTerm(question.prefix, text);
  return question;
}

// Whether more than `most` messages have a term that begins so, far sooner than a query for them,
// which gathers the messages of every such term before it gives the first. A message may be
// counted once for each of its terms.
bool HasMoreWithPrefix(Connection& sql, const std::string& prefix, std::size_t most) {
  sql.Run(
      "CREATE VIRTUAL TABLE IF NOT EXISTS temp.fragment_terms USING fts5vocab(main, fragments, "
      "row)");
  std::size_t count = 0;
  // Terms are made of `kDigits`, all of which sort before '{'.
  for (Query term = sql.Ask("SELECT doc FROM temp.fragment_terms WHERE term >= ? AND term < ?",
                            prefix, prefix + '{');
       term.Next();) {
    count += std::size_t(term.Number(0));
    if (count > most) return true;
  }
  return false;
}

}  // namespace

void AddToIndex(Connection& sql, std::int64_t id, std::string_view content) {
  sql.Run("INSERT INTO fragments(rowid, terms) VALUES(?, ?)", id, TermsOf(content));
}

// The settings of the index, as its table is made with them, and for many removals. A part made
// from what was kept in memory is merged with others once there are a few of the same size, which
// during a large deletion would merge the same parts again and again.
constexpr std::int64_t kHashBytes = 8'000'000;
constexpr std::int64_t kRemovalHashBytes = 64'000'000;
constexpr std::int64_t kMergeWhenParts = 4;

void SetIndexOption(Connection& sql, const char* option, std::int64_t value) {
  sql.Run("INSERT INTO fragments(fragments, rank) VALUES(?, ?)", std::string(option), value);
}

void BeginRemovals(Connection& sql) {
  SetIndexOption(sql, "automerge", 0);
  SetIndexOption(sql, "hashsize", kRemovalHashBytes);
}

void EndRemovals(Connection& sql) {
  SetIndexOption(sql, "automerge", kMergeWhenParts);
  SetIndexOption(sql, "hashsize", kHashBytes);
}

void RemoveFromIndex(Connection& sql, std::int64_t id, std::string_view content) {
  sql.Run("INSERT INTO fragments(fragments, rowid, terms) VALUES('delete', ?, ?)", id,
          TermsOf(content));
}

std::optional<std::vector<std::int64_t>> FindCandidates(Connection& sql, const CString& keyword,
                                                        std::size_t most) {
  const Question question = QuestionFor(keyword);
  if (!question.prefix.empty() && HasMoreWithPrefix(sql, question.prefix, most))
    return std::nullopt;
  std::vector<std::int64_t> ids;
  for (Query row = sql.Ask("SELECT rowid FROM fragments WHERE fragments MATCH ? ORDER BY rowid",
                           question.prefix.empty() ? question.terms : question.prefix + '*');
       row.Next();) {
    if (ids.size() == most) return std::nullopt;
    ids.push_back(row.Number(0));
  }
  return ids;
}

void RewriteIndex(Connection& sql) {
  sql.Run("INSERT INTO fragments(fragments) VALUES('optimize')");
}

}  // namespace client
