#pragma once

#include <span>
#include <string_view>

#include "tools/artgen/Vocabulary.h"

// The families of the drawing vocabulary, each in its own source file.
namespace artgen {

// What a pot, a bowl or a spoon can hold (fill=), for the kitchen and for the cards that show it.
inline constexpr std::string_view kContentWords[] = {"none",  "haldi", "khir",     "shiro",
                                                     "milk",  "water", "rice",     "sugar",
                                                     "flour", "ghee",  "dryfruit", "turmeric"};

// Buttons, arrows, cards, banners and the other pieces of the menus and the top bar.
[[nodiscard]] std::span<const ShapeInfo> interfaceShapes();
// The hand and what is drawn on it: nails, polish, broken nails.
[[nodiscard]] std::span<const ShapeInfo> handShapes();
// The foot and leg and what is drawn on them: toenails, polish, cracks, hair, wax.
[[nodiscard]] std::span<const ShapeInfo> footShapes();
// The face and its layers: eyes, lips, cheeks, hair, makeup, spa treatments.
[[nodiscard]] std::span<const ShapeInfo> faceShapes();
// Standing people and their clothes.
[[nodiscard]] std::span<const ShapeInfo> figureShapes();
// Rings, bangles, anklets, chains, necklaces, earrings, tikkas, bindis.
[[nodiscard]] std::span<const ShapeInfo> jewelleryShapes();
// What lies on the skin and is washed, wiped or peeled off: drops, cream, dirt, paste, wax.
[[nodiscard]] std::span<const ShapeInfo> careShapes();
// The tools that are dragged or tapped: showers, dryers, cutters, files, bottles, brushes...
[[nodiscard]] std::span<const ShapeInfo> toolShapes();
// Kitchen things, ingredients and sweets.
[[nodiscard]] std::span<const ShapeInfo> kitchenShapes();
// Decorations and furniture: the doli, the bed, flowers, garlands, drapes, lamps.
[[nodiscard]] std::span<const ShapeInfo> decorationShapes();
// The scenes that backgrounds show.
[[nodiscard]] std::span<const ShapeInfo> sceneShapes();

}  // namespace artgen
