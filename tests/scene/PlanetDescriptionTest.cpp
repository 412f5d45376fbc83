/*
 * Checks the Finnish texts that describe a planet: the name given to a colour word, and the full
 * sentence built from the planet's number, colour, size and visibility.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/PlanetDescription.h"
#include "scene/Scene.h"

namespace lumiva {
namespace {

// Colour words are 0x00BBGGRR: red in the lowest byte.
TEST(PlanetDescriptionTest, ColoursHaveTheNamesAPersonWouldSay)
{
    // Brightness matters as well as hue: 0x000080FF is orange, while 0x00004080, with both its
    // channels halved, is brown. Red turns dark somewhere between 0xC0 and 0x80.
    const struct {
        Colour colour;
        const char* name;
    } cases[] = {
        {0x00000000, "musta"},         {0x00FFFFFF, "valkoinen"},      {0x00808080, "harmaa"},
        {0x00404040, "tummanharmaa"},  {0x000000FF, "punainen"},       {0x000080FF, "oranssi"},
        {0x00004080, "ruskea"},        {0x0000FFFF, "keltainen"},      {0x0000FF00, "vihreä"},
        {0x00008000, "tummanvihreä"},  {0x0080FF80, "vaaleanvihreä"},  {0x00FFFF00, "turkoosi"},
        {0x00FF0000, "sininen"},       {0x00800000, "tummansininen"},  {0x00FF8080, "vaaleansininen"},
        {0x00FF0080, "violetti"},      {0x00FF00FF, "purppura"},       {0x005500FF, "punainen"},
        {0x00000080, "tummanpunainen"}, {0x000000C0, "punainen"},
    };
    for (const auto& c : cases) EXPECT_EQ(colourName(c.colour), c.name) << std::hex << c.colour;
}

// Planet 0 is introduced as the Earth, the others by number alone. Sizes are rounded to the
// nearest whole pixel, 40.4 to 40 and 12.6 to 13, and a hidden planet gets a closing word that
// goes once it is shown.
TEST(PlanetDescriptionTest, APlanetIsToldByItsNumberColourAndSize)
{
    Scene scene;
    EXPECT_EQ(planetDescription(*scene.Planeetta(0), 0), "Maa, planeetta 0, tummansininen, 55 × 55 kuvapistettä");
    Shape* p = scene.createPlanet();
    p->moveAndSize({10, 10, 40.4f, 12.6f});
    p->setFill(0x0000FF00);
    EXPECT_EQ(planetDescription(*p, 1), "Planeetta 1, vihreä, 40 × 13 kuvapistettä, piilossa");
    p->setShown(true);
    EXPECT_EQ(planetDescription(*p, 1), "Planeetta 1, vihreä, 40 × 13 kuvapistettä");
}

}  // namespace
}  // namespace lumiva
