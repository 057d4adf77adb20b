#pragma once
// The links the game opens, from settings/links.json: the store page, the promotion page,
// the maker's home page and the outside community service (web page, app package, deep link).
#include <string>
#include <string_view>

namespace halvion {
class Resources;

namespace Links {
// Reads settings/links.json of the content (missing keys read as empty). A missing file, an
// unknown key or a value that is not a text throws ContentError (every problem, one a line).
void Load(Resources& resources);
std::string Get(std::string_view key);
inline constexpr std::string_view kStorePage = "storePage";
inline constexpr std::string_view kPromotionPage = "promotionPage";
inline constexpr std::string_view kMakerHomePage = "makerHomePage";
inline constexpr std::string_view kCommunityWebPage = "communityWebPage";
inline constexpr std::string_view kCommunityAppPackage = "communityAppPackage";
inline constexpr std::string_view kCommunityDeepLink = "communityDeepLink";
inline constexpr std::string_view kAll[] = {kStorePage,        kPromotionPage,       kMakerHomePage,
                                            kCommunityWebPage, kCommunityAppPackage, kCommunityDeepLink};
}  // namespace Links
}  // namespace halvion
