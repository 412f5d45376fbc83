/*
 * Joins a fixed Finnish introduction and a closing sentence chosen by the flight state.
 */
#include "app/WindowDescription.h"

namespace lumiva {

std::string windowDescription(bool flying)
{
    std::string text =
        "Painovoimalelu: satelliitti lentää planeettojen vetämänä. Sarkain valitsee planeetan, nuolinäppäimet "
        "siirtävät sitä ja plus ja miinus muuttavat sen kokoa. Valikkonäppäin avaa valikon, F1 ohjeen. ";
    // The introduction ends in a space, which separates the two sentences.
    text += flying ? "Lento käynnissä." : "Lento pysähdyksissä.";
    return text;
}

}  // namespace lumiva
