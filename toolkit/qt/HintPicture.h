#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

class QLabel;

namespace lumiva {

/// A line of text as a label draws it, kept as pixels, so that showing it loads no fonts: their libraries,
/// configuration and caches come to over a tenth of an idle window's memory. It holds only where the label
/// would draw the very same pixels: the same text in the same requested font, at the same resolution, on one
/// row.
struct HintPicture {
    QString text;
    /// The label's requested font, as QFont::toString() writes it.
    QString font;
    /// The screen's logical dots per inch, at a scale of 1.
    int dpi = 0;
    /// The narrowest label that holds the line on one row, and the label's height then.
    int narrowest = 0;
    int height = 0;
    /// The line centred in a label `referenceWidth` wide, and in one a pixel wider: centred in a width of
    /// the other parity it stands half a pixel further, where its glyphs have other pixels.
    struct Placed {
        /// The column where the ink begins.
        int left = 0;
        /// The drawn text on a transparent ground, premultiplied, `height` rows from the label's top.
        QImage ink;
    };
    int referenceWidth = 0;
    Placed atReference;
    Placed oneWider;

    /// Whether `label`, `width` pixels wide, would draw exactly this picture.
    bool holdsFor(const QLabel& label, int width) const;
    /// The line as it stands in a label `width` wide: its pixels, and their left column.
    Placed at(int width) const;

    QByteArray bytes() const;
    /// nullopt for bytes that do not hold a whole picture.
    static std::optional<HintPicture> fromBytes(const QByteArray& bytes);
};

/// The first start's line as scripts/pictures.sh keeps it in the resources; nullopt if they hold none.
std::optional<HintPicture> storedHintPicture();

}  // namespace lumiva
