#include "toolkit/qt/FileDialogColumns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPixmap>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace lumiva {
namespace {

enum Column { Name, Size, Type, Modified };

// A size as Finnish writes it: "1 tavu" and "N tavua" below a kibibyte, then kilo-, mega- and gigatavut
// in steps of 1024 with one decimal after a decimal comma ("1,9 kt"). Qt's own Finnish sizes read
// "33 tavut" and "1,93 Kit".
QString sizeText(qint64 bytes)
{
    if (bytes == 1) return QStringLiteral("1 tavu");
    if (bytes < 1024) return QStringLiteral("%1 tavua").arg(bytes);
    const char* const units[] = {"kt", "Mt", "Gt"};
    double value = bytes / 1024.0;
    std::size_t unit = 0;
    // Measured after rounding: 1023,96 kt would show as "1024,0 kt", which is "1,0 Mt".
    while (unit + 1 < std::size(units) && std::round(value * 10) >= 1024 * 10) {
        value /= 1024;
        ++unit;
    }
    QLocale finnish(QLocale::Finnish, QLocale::Finland);
    finnish.setNumberOptions(QLocale::OmitGroupSeparator);
    return finnish.toString(value, 'f', 1) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

// The file system model writes sizes and dates in the system's locale, whatever the program speaks; these
// are written in the program's own (Finnish) locale instead, the rest as the model has it.
class FinnishSizesAndDates : public QIdentityProxyModel {
public:
    FinnishSizesAndDates(QObject* parent, const QPixmap& nameTitleSpace)
        : QIdentityProxyModel(parent), nameTitleSpace_(nameTitleSpace)
    {
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DecorationRole && section == Name && orientation == Qt::Horizontal)
            return nameTitleSpace_;
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != Size && index.column() != Modified))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == Modified) return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
        return info.isDir() ? QString() : sizeText(info.size());
    }

private:
    QPixmap nameTitleSpace_;
};

// Size, type and date as wide as their widest entry or title; the name takes the rest of the view, and no
// less than its own widest entry, and the dialog grows when the view cannot hold them all.
void widen(QFileDialog& dialog, QTreeView& view)
{
    QHeaderView& header = *view.header();
    int others = 0;
    for (int column : {Size, Type, Modified}) {
        view.resizeColumnToContents(column);
        if (!header.isSectionHidden(column)) others += header.sectionSize(column);
    }
    const auto contentOf = [&](int column) {
        return std::max(static_cast<QAbstractItemView&>(view).sizeHintForColumn(column),
                        header.sectionSizeHint(column));
    };
    const int name = contentOf(Name);
    const int room = view.viewport()->width();
    header.resizeSection(Name, std::max(name, room - others));
    if (const int missing = name + others - room; missing > 0)
        dialog.resize(dialog.width() + missing, dialog.height());
}

}  // namespace

FileDialogColumns::FileDialogColumns()
{
    nameTitleSpace_.fill(Qt::transparent);
}

void FileDialogColumns::fit(QFileDialog& dialog) const
{
    dialog.setProxyModel(new FinnishSizesAndDates(&dialog, nameTitleSpace_));
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!files || !view) return;
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog,
                     [&dialog, view] { widen(dialog, *view); });
}

}  // namespace lumiva
