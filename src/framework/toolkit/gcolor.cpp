#include "framework/toolkit/gcolor.h"

#include <fmt/core.h>

#include <cmath>

namespace sb {
namespace {

std::uint32_t Scaled(float channel) {
    constexpr float kBeyondInt = 0x1p31f;
    const float scaled = channel * 255;
    return std::abs(scaled) < kBeyondInt ? static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled)) : 0;
}

}  // namespace

GColor::GColor(const Color& from)
    : color(Scaled(from.a) << kAlphaShift | Scaled(from.r) << kRedShift | Scaled(from.g) << kGreenShift |
            Scaled(from.b) << kBlueShift) {}

std::string GColor::ToString() const {
    return fmt::format("_RGBA( {}, {}, {}, {} )", R(), G(), B(), A());
}

constinit const GColor GColor::AliceBlue{0xFFF0F8FF};
constinit const GColor GColor::AntiqueWhite{0xFFFAEBD7};
constinit const GColor GColor::Aqua{0xFF00FFFF};
constinit const GColor GColor::Aquamarine{0xFF7FFFD4};
constinit const GColor GColor::Azure{0xFFF0FFFF};
constinit const GColor GColor::Beige{0xFFF5F5DC};
constinit const GColor GColor::Bisque{0xFFFFE4C4};
constinit const GColor GColor::Black{0xFF000000};
constinit const GColor GColor::BlanchedAlmond{0xFFFFEBCD};
constinit const GColor GColor::Blue{0xFF0000FF};
constinit const GColor GColor::BlueViolet{0xFF8A2BE2};
constinit const GColor GColor::Brown{0xFFA52A2A};
constinit const GColor GColor::BurlyWood{0xFFDEB887};
constinit const GColor GColor::CadetBlue{0xFF5F9EA0};
constinit const GColor GColor::Chartreuse{0xFF7FFF00};
constinit const GColor GColor::Chocolate{0xFFD2691E};
constinit const GColor GColor::Coral{0xFFFF7F50};
constinit const GColor GColor::CornflowerBlue{0xFF6495ED};
constinit const GColor GColor::Cornsilk{0xFFFFF8DC};
constinit const GColor GColor::Crimson{0xFFDC143C};
constinit const GColor GColor::Cyan{0xFF00FFFF};
constinit const GColor GColor::DarkBlue{0xFF00008B};
constinit const GColor GColor::DarkCyan{0xFF008B8B};
constinit const GColor GColor::DarkGoldenRod{0xFFB8860B};
constinit const GColor GColor::DarkGray{0xFFA9A9A9};
constinit const GColor GColor::DarkGreen{0xFF006400};
constinit const GColor GColor::DarkKhaki{0xFFBDB76B};
constinit const GColor GColor::DarkMagenta{0xFF8B008B};
constinit const GColor GColor::DarkOliveGreen{0xFF556B2F};
constinit const GColor GColor::Darkorange{0xFFFF8C00};
constinit const GColor GColor::DarkOrchid{0xFF9932CC};
constinit const GColor GColor::DarkRed{0xFF8B0000};
constinit const GColor GColor::DarkSalmon{0xFFE9967A};
constinit const GColor GColor::DarkSeaGreen{0xFF8FBC8F};
constinit const GColor GColor::DarkSlateBlue{0xFF483D8B};
constinit const GColor GColor::DarkSlateGray{0xFF2F4F4F};
constinit const GColor GColor::DarkTurquoise{0xFF00CED1};
constinit const GColor GColor::DarkViolet{0xFF9400D3};
constinit const GColor GColor::DeepPink{0xFFFF1493};
constinit const GColor GColor::DeepSkyBlue{0xFF00BFFF};
constinit const GColor GColor::DimGray{0xFF696969};
constinit const GColor GColor::DodgerBlue{0xFF1E90FF};
constinit const GColor GColor::FireBrick{0xFFB22222};
constinit const GColor GColor::FloralWhite{0xFFFFFAF0};
constinit const GColor GColor::ForestGreen{0xFF228B22};
constinit const GColor GColor::Fuchsia{0xFFFF00FF};
constinit const GColor GColor::Gainsboro{0xFFDCDCDC};
constinit const GColor GColor::GhostWhite{0xFFF8F8FF};
constinit const GColor GColor::Gold{0xFFFFD700};
constinit const GColor GColor::GoldenRod{0xFFDAA520};
constinit const GColor GColor::Gray{0xFF808080};
constinit const GColor GColor::Green{0xFF008000};
constinit const GColor GColor::GreenYellow{0xFFADFF2F};
constinit const GColor GColor::HoneyDew{0xFFF0FFF0};
constinit const GColor GColor::HotPink{0xFFFF69B4};
constinit const GColor GColor::IndianRed{0xFFCD5C5C};
constinit const GColor GColor::Indigo{0xFF4B0082};
constinit const GColor GColor::Ivory{0xFFFFFFF0};
constinit const GColor GColor::Khaki{0xFFF0E68C};
constinit const GColor GColor::Lavender{0xFFE6E6FA};
constinit const GColor GColor::LavenderBlush{0xFFFFF0F5};
constinit const GColor GColor::LawnGreen{0xFF7CFC00};
constinit const GColor GColor::LemonChiffon{0xFFFFFACD};
constinit const GColor GColor::LightBlue{0xFFADD8E6};
constinit const GColor GColor::LightCoral{0xFFF08080};
constinit const GColor GColor::LightCyan{0xFFE0FFFF};
constinit const GColor GColor::LightGoldenRodYellow{0xFFFAFAD2};
constinit const GColor GColor::LightGrey{0xFFD3D3D3};
constinit const GColor GColor::LightGreen{0xFF90EE90};
constinit const GColor GColor::LightPink{0xFFFFB6C1};
constinit const GColor GColor::LightSalmon{0xFFFFA07A};
constinit const GColor GColor::LightSeaGreen{0xFF20B2AA};
constinit const GColor GColor::LightSkyBlue{0xFF87CEFA};
constinit const GColor GColor::LightSlateBlue{0xFF8470FF};
constinit const GColor GColor::LightSlateGray{0xFF778899};
constinit const GColor GColor::LightSteelBlue{0xFFB0C4DE};
constinit const GColor GColor::LightYellow{0xFFFFFFE0};
constinit const GColor GColor::Lime{0xFF00FF00};
constinit const GColor GColor::LimeGreen{0xFF32CD32};
constinit const GColor GColor::Linen{0xFFFAF0E6};
constinit const GColor GColor::Magenta{0xFFFF00FF};
constinit const GColor GColor::Maroon{0xFF800000};
constinit const GColor GColor::MediumAquaMarine{0xFF66CDAA};
constinit const GColor GColor::MediumBlue{0xFF0000CD};
constinit const GColor GColor::MediumOrchid{0xFFBA55D3};
constinit const GColor GColor::MediumPurple{0xFF9370D8};
constinit const GColor GColor::MediumSeaGreen{0xFF3CB371};
constinit const GColor GColor::MediumSlateBlue{0xFF7B68EE};
constinit const GColor GColor::MediumSpringGreen{0xFF00FA9A};
constinit const GColor GColor::MediumTurquoise{0xFF48D1CC};
constinit const GColor GColor::MediumVioletRed{0xFFC71585};
constinit const GColor GColor::MidnightBlue{0xFF191970};
constinit const GColor GColor::MintCream{0xFFF5FFFA};
constinit const GColor GColor::MistyRose{0xFFFFE4E1};
constinit const GColor GColor::Moccasin{0xFFFFE4B5};
constinit const GColor GColor::NavajoWhite{0xFFFFDEAD};
constinit const GColor GColor::Navy{0xFF000080};
constinit const GColor GColor::OldLace{0xFFFDF5E6};
constinit const GColor GColor::Olive{0xFF808000};
constinit const GColor GColor::OliveDrab{0xFF6B8E23};
constinit const GColor GColor::Orange{0xFFFFA500};
constinit const GColor GColor::OrangeRed{0xFFFF4500};
constinit const GColor GColor::Orchid{0xFFDA70D6};
constinit const GColor GColor::PaleGoldenRod{0xFFEEE8AA};
constinit const GColor GColor::PaleGreen{0xFF98FB98};
constinit const GColor GColor::PaleTurquoise{0xFFAFEEEE};
constinit const GColor GColor::PaleVioletRed{0xFFD87093};
constinit const GColor GColor::PapayaWhip{0xFFFFEFD5};
constinit const GColor GColor::PeachPuff{0xFFFFDAB9};
constinit const GColor GColor::Peru{0xFFCD853F};
constinit const GColor GColor::Pink{0xFFFFC0CB};
constinit const GColor GColor::Plum{0xFFDDA0DD};
constinit const GColor GColor::PowderBlue{0xFFB0E0E6};
constinit const GColor GColor::Purple{0xFF800080};
constinit const GColor GColor::Red{0xFFFF0000};
constinit const GColor GColor::RosyBrown{0xFFBC8F8F};
constinit const GColor GColor::RoyalBlue{0xFF4169E1};
constinit const GColor GColor::SaddleBrown{0xFF8B4513};
constinit const GColor GColor::Salmon{0xFFFA8072};
constinit const GColor GColor::SandyBrown{0xFFF4A460};
constinit const GColor GColor::SeaGreen{0xFF2E8B57};
constinit const GColor GColor::SeaShell{0xFFFFF5EE};
constinit const GColor GColor::Sienna{0xFFA0522D};
constinit const GColor GColor::Silver{0xFFC0C0C0};
constinit const GColor GColor::SkyBlue{0xFF87CEEB};
constinit const GColor GColor::SlateBlue{0xFF6A5ACD};
constinit const GColor GColor::SlateGray{0xFF708090};
constinit const GColor GColor::Snow{0xFFFFFAFA};
constinit const GColor GColor::SpringGreen{0xFF00FF7F};
constinit const GColor GColor::SteelBlue{0xFF4682B4};
constinit const GColor GColor::Tan{0xFFD2B48C};
constinit const GColor GColor::Teal{0xFF008080};
constinit const GColor GColor::Thistle{0xFFD8BFD8};
constinit const GColor GColor::Tomato{0xFFFF6347};
constinit const GColor GColor::Turquoise{0xFF40E0D0};
constinit const GColor GColor::Violet{0xFFEE82EE};
constinit const GColor GColor::VioletRed{0xFFD02090};
constinit const GColor GColor::Wheat{0xFFF5DEB3};
constinit const GColor GColor::White{0xFFFFFFFF};
constinit const GColor GColor::WhiteSmoke{0xFFF5F5F5};
constinit const GColor GColor::Yellow{0xFFFFFF00};
constinit const GColor GColor::YellowGreen{0xFF9ACD32};
constinit const GColor GColor::GrassGreen{0xFF408080};

}  // namespace sb
