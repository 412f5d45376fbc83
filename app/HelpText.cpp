/*
 * Supplies the help window's whole content as a single Markdown literal, copied into a new string
 * on each call. Pää::toggleHelp() asks for it when F1 finds the help closed and hands it to the
 * toolkit. The text repeats captions and keys that are defined elsewhere, so a change to those has
 * to be carried over here by hand.
 */
#include "app/HelpText.h"

namespace lumiva {

// The captions in the menu table match those in valiMenu(), where "Planeetta → Poista" is the item
// Poista inside the submenu Planeetta. Nothing checks this at compile time.
std::string helpText()
{
    // A raw literal keeps line breaks and leading spaces as they stand, so the text sits at the
    // left margin: indented by four spaces, paragraphs would turn into Markdown code blocks. The
    // two-space indents continue a list item. Each table row must stay on one line, with a blank
    // line before the table. The literal ends at the first closing parenthesis directly followed
    // by a double quote, so that pair can't occur in the text.
    return R"(# Lumiva

Lumiva on painovoimalelu. Pieni keltainen satelliitti istuu Maan reunalla: laukaise se ja katso, miten se
lentää kuva kuvalta planeettojen vetämänä, kunnes se poistuu ikkunasta. Jokainen planeetta vetää sitä sitä
voimakkaammin, mitä suurempi planeetta on ja mitä lähempänä satelliitti on. Sijoita planeetat mihin haluat,
siirrä ja muuta niiden kokoa myös lennon aikana, ja etsi laukaisu, joka linkoaa satelliitin niiden ympäri.

## Hiiri

- **Kaksoisnapsautus** missä tahansa ikkunassa aloittaa lennon, ja toinen kaksoisnapsautus pysäyttää sen;
  satelliitti palaa silloin laukaisupisteeseensä.
- Kun hiiri on **planeetan päällä**, vihreä kehys näyttää planeetan, ja osoittimen muoto kertoo, mitä
  vetäminen tekee: kulmassa tai reunalla (kahvat) kaksoisnuoli, planeetan sisällä nelisuuntainen nuoli.
- **Vetäminen** vasemmalla painikkeella muuttaa planeetan kokoa siitä kulmasta tai reunasta, johon tartuit,
  tai siirtää planeettaa, kun tartuit sen sisältä. Maan planeettaa vedettäessä Maan kuva seuraa mukana, ja
  kun lento ei ole käynnissä, myös satelliitti.
- **Oikea painike** avaa valikon.

## Valikko

| Kohta | Mitä se tekee |
|---|---|
| Käynnissä | Aloittaa lennon tai pysäyttää sen (valittuna lennon ajan) |
| Laukaisuvoima... | Laukaisunopeus kuvapisteinä kuvaa kohden; negatiivinen kohti Maata |
| Laukaisukulma... | Laukaisukulma asteina 0–360, myötäpäivään oikealta |
| Maa vaikuttaa | Valittuna myös Maa vetää satelliittia, muuten vain muut planeetat |
| Uusi planeetta | Uusi satunnaisen värinen planeetta osoittimen kohtaan |
| Planeetta → Poista | Poistaa osoittimen alla olevan planeetan |
| Planeetta → Vaihda väri | Vaihtaa osoittimen alla olevan planeetan värin |
| Poista kaikki planeetat | Poistaa kysyttyään kaikki planeetat paitsi Maan |
| Tallenna kenttä... | Tallentaa kentän tiedostoon |
| Lataa kenttä... | Lataa kentän tiedostosta; valintaikkunan sivupalkin Esimerkit tuo valmiita kenttiä |
| Lopeta | Lopettaa ja pitää kentän tallessa seuraavaa kertaa varten |

## Näppäimet

| Näppäin | Mitä se tekee |
|---|---|
| J | Satelliitin jälki päälle tai pois: ohut viiva lennon reitistä, joka jää näkyviin lennon jälkeen, kunnes seuraava laukaisu aloittaa uuden |
| Ctrl+Z | Peruu viimeisimmän muutoksen kenttään |
| Ctrl+Shift+Z tai Ctrl+Y | Tekee perutun muutoksen uudelleen |
| F1 | Avaa tämän ohjeen tai sulkee sen |
| Valikkonäppäin tai Vaihto+F10 | Avaa valikon osoittimen kohdalla |

## Missä kenttä pidetään

Kenttä tallentuu sekunnin kuluessa jokaisesta muutoksesta ja vielä kerran, kun Lumiva päättyy (myös
"Lopeta" ja ikkunan sulkemisruutu tallentavat sen), ja seuraava käynnistys tuo sen takaisin:

- päätteestä käynnistettynä tiedostoon settinkit.dat nykyisessä kansiossa;
- työpöydän valikosta käynnistettynä tiedostoon settinkit.dat kansiossa
  ~/.local/share/lumiva (tai $XDG_DATA_HOME/lumiva).

Jos settinkit.dat ei ole kirjoitettavissa, kenttä menee uuteen tiedostoon kansioon
~/.local/share/lumiva/recovered, ja Lumiva kertoo minne.
)";
}

}  // namespace lumiva
