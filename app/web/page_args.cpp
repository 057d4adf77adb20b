/*
 * Splits the arguments in one pass, leaving the game's own in their given order.
 */
#include "app/web/page_args.h"

#include <algorithm>

namespace halvion {

PageArgs ReadPageArgs(const std::vector<std::string>& args) {
  PageArgs page;
  for (const std::string& a : args) {
    if (a == "--fixed-step")
      page.fixedStep = true;
    else
      page.gameArgs.push_back(a);
  }
  // Only the exact word matches, so --data-dir=x would still get the default appended.
  if (std::find(page.gameArgs.begin(), page.gameArgs.end(), "--data-dir") == page.gameArgs.end()) {
    page.gameArgs.push_back("--data-dir");
    page.gameArgs.push_back(kPageDataDir);
  }
  return page;
}

}  // namespace halvion
