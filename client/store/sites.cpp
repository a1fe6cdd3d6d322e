/*
 * Finds the site of a uid by comparing its first letters with a fixed table, and cuts them off for
 * the short form.
 */
#include "client/store/sites.h"

#include <cwchar>

#include "client/api/contacts.h"

namespace client {
namespace {

constexpr Site kSites[] = {
    {L"cnvelmar", L"Velmar", L"velmar.example"},
    {L"cnkemchn", L"Kem China", L"kemchina.example"},
    {L"cnanonym", L"Guest", L"guest.example"},
};

}  // namespace

std::span<const Site> AllSites() { return kSites; }

Site SiteOf(const CString& uid) {
  const CString id = CString(uid.substr(0, kSiteIdLength)).Lowered();
  for (const Site& site : kSites) {
    if (id == site.id) return site;
  }
  return {};
}

// "cnvelmarbob" gives "bob"; for an unknown site the id is empty, so nothing is cut.
CString ShortUidOf(const CString& uid) { return uid.substr(std::wcslen(SiteOf(uid).id)); }

}  // namespace client
