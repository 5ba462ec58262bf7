#include "app/PageLinks.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "app/ListDraft.h"
#include "app/WordInbox.h"
#include "console/Cp437.h"
#include "data/CompactLink.h"
#include "data/WordLink.h"

namespace zz {
namespace {

struct PageLinks {
  WebHost* host = nullptr;
  const GameDataSlot* lists = nullptr;
  std::string fragment;  // a link's, or the editor's text
  std::string answer;
};

PageLinks& pageLinks() {
  static PageLinks links;
  return links;
}

const char* answer(std::string text) {
  pageLinks().answer = std::move(text);
  return pageLinks().answer.c_str();
}

}  // namespace

void exposeLinksToPage(WebHost& host, const GameDataSlot& lists) {
  pageLinks().host = &host;
  pageLinks().lists = &lists;
}

}  // namespace zz

extern "C" {

// Lends the room for a link's fragment (its UTF-8 bytes, without the '#').
EMSCRIPTEN_KEEPALIVE char* zz_word_link_buffer(int bytes) {
  zz::pageLinks().fragment.resize(static_cast<std::size_t>(std::max(bytes, 0)));
  return zz::pageLinks().fragment.data();
}

// Hands over that link: the refusal's lines, or the empty text when its lists were taken.
EMSCRIPTEN_KEEPALIVE const char* zz_word_link() {
  zz::PageLinks& links = zz::pageLinks();
  const zz::LinkedFile file = zz::readWordLink(links.fragment);
  links.fragment = {};
  if (links.host == nullptr) return zz::answer("");
  if (file.fault != zz::LinkFault::kNone) {
    return zz::answer(std::string(zz::linkFaultLine(file.fault)) + "\n");
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
  return zz::answer(links.host->wordFileGiven({bytes, file.bytes.size()}, zz::kWordLinkName));
}

// The fragment of the lists the run plays next.
EMSCRIPTEN_KEEPALIVE const char* zz_lists_link() {
  const zz::GameDataSlot* lists = zz::pageLinks().lists;
  return zz::answer(lists != nullptr ? zz::compactLinkFragment(lists->next()) : "");
}

// Each list the run plays next, alone, one a line: its label, a tab, its fragment.
EMSCRIPTEN_KEEPALIVE const char* zz_list_links() {
  const zz::GameDataSlot* lists = zz::pageLinks().lists;
  std::string lines;
  if (lists != nullptr) {
    const zz::GameData next = lists->next();
    for (std::size_t k = 0; k < next.categories.size(); ++k) {
      lines += zz::cp437ToUtf8(next.categories[k].label) + "\t" + zz::compactListFragment(next, k) +
               "\n";
    }
  }
  return zz::answer(std::move(lines));
}

// The editor's (web/editor.js), here where the lists are known too.

// Lends the room for the editor's text (its UTF-8 bytes).
EMSCRIPTEN_KEEPALIVE char* zz_draft_buffer(int bytes) {
  return zz_word_link_buffer(bytes);
}

// Reads that text as the editor's word file: its report (ListDraft.h).
EMSCRIPTEN_KEEPALIVE const char* zz_draft_report() {
  zz::PageLinks& links = zz::pageLinks();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(links.fragment.data());
  std::string report = zz::draftReport({bytes, links.fragment.size()});
  links.fragment = {};
  return zz::answer(std::move(report));
}

// The lists the run plays next, as a text to change.
EMSCRIPTEN_KEEPALIVE const char* zz_lists_draft() {
  const zz::GameDataSlot* lists = zz::pageLinks().lists;
  return zz::answer(lists != nullptr ? zz::draftOfLists(lists->next()) : "");
}

}  // extern "C"
