#include "toolkit/qt/SidebarPlaces.h"

#include <QFile>
#include <QFileDialog>
#include <QListView>

namespace lumiva {

namespace {

// Where Qt's side bar keeps a row's folder (QUrlModel's UrlRole).
constexpr int urlRole = Qt::UserRole + 1;

}  // namespace

QString SidebarLabels::shownText(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option.text;
}

void SidebarLabels::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QUrl url = index.data(urlRole).toUrl();
    for (const auto& [place, label] : labels_)
        if (url == place) option->text = label;
}

void offerPlaces(QFileDialog& dialog, const std::vector<SidebarPlace>& places)
{
    if (places.empty()) return;
    QList<QUrl> urls = dialog.sidebarUrls();
    std::vector<std::pair<QUrl, QString>> labels;
    for (const SidebarPlace& p : places) {
        const QUrl url = QUrl::fromLocalFile(QFile::decodeName(p.folder.c_str()));
        if (!urls.contains(url)) urls.append(url);
        labels.emplace_back(url, QString::fromStdString(p.label));
    }
    dialog.setSidebarUrls(urls);
    if (auto* sidebar = dialog.findChild<QListView*>("sidebar"))
        sidebar->setItemDelegate(new SidebarLabels(std::move(labels), sidebar));
}

}  // namespace lumiva
