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

OfferedPlaces::OfferedPlaces(QFileDialog& dialog, const std::vector<SidebarPlace>& places)
    : dialog_(dialog), before_(dialog.sidebarUrls())
{
    if (places.empty()) return;
    QList<QUrl> urls = before_;
    std::vector<std::pair<QUrl, QString>> labels;
    for (const SidebarPlace& p : places) {
        const QUrl url = QUrl::fromLocalFile(QFile::decodeName(p.folder.c_str()));
        if (!urls.contains(url)) urls.append(url);
        labels.emplace_back(url, QString::fromStdString(p.label));
    }
    dialog.setSidebarUrls(urls);
    auto* sidebar = dialog.findChild<QListView*>("sidebar");
    if (!sidebar) return;
    sidebar->setItemDelegate(new SidebarLabels(std::move(labels), sidebar));
    // Qt sizes the side bar by its first row alone: a longer label further down would be cut, with a scroll
    // bar under it. The widest row decides instead, as far as the dialog's splitter is concerned.
    sidebar->setMinimumWidth(sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth());
}

OfferedPlaces::~OfferedPlaces()
{
    if (dialog_.sidebarUrls() != before_) dialog_.setSidebarUrls(before_);
}

}  // namespace lumiva
