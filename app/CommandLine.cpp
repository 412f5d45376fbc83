#include "app/CommandLine.h"

#include <algorithm>
#include <string_view>

#include <QCommandLineParser>
#include <QStringList>

namespace lumiva {
namespace {

// Written out here rather than by the parser, whose own help is in English.
constexpr char help[] =
    "Käyttö: lumiva [valitsin] [TIEDOSTO]\n"
    "Lumiva on painovoimalelu: laukaise satelliitti ja katso sen lentoa planeettojen vedossa.\n"
    "Kenttä säilyy tiedostossa settinkit.dat nykyisessä kansiossa.\n"
    "Annettu TIEDOSTO ladataan, kuten \"Lataa kenttä...\" sen lataa;\n"
    "Ctrl+Z palauttaa sitä edeltäneen kentän.\n"
    "\n"
    "Valitsimet:\n"
    "  --desktop      pidä kenttä kansiossa ${XDG_DATA_HOME:-~/.local/share}/lumiva;\n"
    "                 jos valikon Lumiva on jo käynnissä, tuo se esiin ja anna\n"
    "                 TIEDOSTO sille (näin työpöydän valikko käynnistää Lumivan)\n"
    "  -h, --help     näytä tämä ohje\n"
    "  -v, --version  näytä Lumivan versio\n";

// The file name's own bytes, which need not be valid text in the locale. Every option was known and took no
// value, so the one word that is not an option is the name.
std::string fileArgument(int argc, const char* const* argv)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || word == "-" || !word.starts_with('-')) return argv[i];
    }
    return {};
}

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
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return refuse(QStringLiteral("ylimääräinen argumentti \"%1\": Lumiva avaa yhden tiedoston kerrallaan")
                          .arg(files.at(1)));
    // An empty name would name the current directory once it is made whole.
    if (!files.isEmpty() && files.constFirst().isEmpty()) return refuse(QStringLiteral("tyhjä tiedostonimi"));

    if (parser.isSet(helpOption)) {
        std::fputs(help, out);
        options.exitCode = 0;
    } else if (parser.isSet(versionOption)) {
        std::fputs("Lumiva " LUMIVA_VERSION "\n", out);
        options.exitCode = 0;
    }
    options.desktop = parser.isSet(desktopOption);
    if (!files.isEmpty()) options.file = fileArgument(argc, argv);
    return options;
}

}  // namespace lumiva
