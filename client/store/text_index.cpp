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

std::string MatchExpression(const CString& keyword) {
  const CString text = keyword.Lowered();
  std::set<std::string> terms;
  for (std::wstring_view rest = text;
       rest.size() >= TermLength(rest) && terms.size() < kMostQueryTerms; rest.remove_prefix(1)) {
    std::string term;
    AppendTerm(term, rest);
    terms.insert(term);
  }

  std::string expression;
  for (const std::string& term : terms) expression += term + ' ';
  if (terms.empty()) {
    // A keyword shorter than a term is the beginning of one.
    AppendTerm(expression, text);
    expression += '*';
  }
  return expression;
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

Query FindCandidates(Connection& sql, const CString& keyword) {
  return sql.Ask("SELECT rowid FROM fragments WHERE fragments MATCH ? ORDER BY rowid",
                 MatchExpression(keyword));
}

void RewriteIndex(Connection& sql) {
  sql.Run("INSERT INTO fragments(fragments) VALUES('optimize')");
}

}  // namespace client
