#pragma once
// Who makes the program, as the banner and the About window show it.
#include <string_view>

inline constexpr std::string_view MakerNotice = "Copyright © 2025 Tarnwick Software. All rights reserved.";
inline constexpr std::string_view MakerWebAddress = "https://tarnwick.example/";
inline constexpr std::string_view MakerSupportAddress = "support@tarnwick.example";
// The program's own page on the maker's site ("Visit Homepage", the update offer, the uninstall page).
inline constexpr std::string_view MakerProgramPage = "https://tarnwick.example/vantorel/";
