#include "app/CommandLine.h"

#include <algorithm>

#include <QCommandLineParser>
#include <QStringList>

namespace lumiva {
namespace {

// Written out here rather than by the parser, whose own help is in English.
constexpr char help[] =
    "Käyttö: lumiva [valitsin]\n"
    "Lumiva on painovoimalelu: laukaise satelliitti ja katso sen lentoa planeettojen vedossa.\n"
    "Kenttä säilyy tiedostossa settinkit.dat nykyisessä kansiossa.\n"
    "\n"
    "Valitsimet:\n"
    "  --desktop      pidä kenttä kansiossa ${XDG_DATA_HOME:-~/.local/share}/lumiva;\n"
    "                 jos valikon Lumiva on jo käynnissä, tuo se esiin\n"
    "                 (näin työpöydän valikko käynnistää Lumivan)\n"
    "  -h, --help     näytä tämä ohje\n"
    "  -v, --version  näytä Lumivan versio\n";

}  // namespace

StartOptions readCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // "-platform" is one unknown word, not seven unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption desktopOption(QStringLiteral("desktop"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({desktopOption, helpOption, versionOption});

    StartOptions options;
    const auto refuse = [&](const QString& what) {
        std::fprintf(err, "lumiva: %s\nKatso: lumiva --help\n", what.toLocal8Bit().constData());
        options.exitCode = 2;
        return options;
    };
    const bool parsed = parser.parse(arguments);
    if (!parser.unknownOptionNames().isEmpty()) {
        // Named as it was typed, with one dash or two.
        const QString name = parser.unknownOptionNames().constFirst();
        const QString dashes =
            arguments.contains(QLatin1Char('-') + name) ? QStringLiteral("-") : QStringLiteral("--");
        return refuse(QStringLiteral("tuntematon valitsin \"%1%2\"").arg(dashes, name));
    }
    if (!parsed) {
        // The one other failure: a value given to an option that takes none, as in --desktop=yes.
        const auto given = std::find_if(arguments.cbegin() + 1, arguments.cend(), [](const QString& a) {
            return a.startsWith(QLatin1Char('-')) && a.contains(QLatin1Char('='));
        });
        return refuse(QStringLiteral("valitsin \"%1\" ei ota arvoa")
                          .arg(given != arguments.cend() ? *given : QString()));
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("ylimääräinen argumentti \"%1\": Lumiva ei ota tiedostonimiä")
                          .arg(parser.positionalArguments().constFirst()));

    if (parser.isSet(helpOption)) {
        std::fputs(help, out);
        options.exitCode = 0;
    } else if (parser.isSet(versionOption)) {
        std::fputs("Lumiva " LUMIVA_VERSION "\n", out);
        options.exitCode = 0;
    }
    options.desktop = parser.isSet(desktopOption);
    return options;
}

}  // namespace lumiva
