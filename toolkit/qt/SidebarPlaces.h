#pragma once

#include <QStyledItemDelegate>
#include <QUrl>

#include <vector>

#include "toolkit/Toolkit.h"

class QFileDialog;

namespace lumiva {

/// Shows the side bar's places under their own labels: Qt's side bar names a folder by its last part.
class SidebarLabels : public QStyledItemDelegate {
public:
    SidebarLabels(std::vector<std::pair<QUrl, QString>> labels, QObject* parent)
        : QStyledItemDelegate(parent), labels_(std::move(labels))
    {
    }
    /// The text the side bar shows for its row `index`.
    QString shownText(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::vector<std::pair<QUrl, QString>> labels_;
};

/// Adds `places` to the end of the dialog's side bar, each under its label. The dialog must not be native.
void offerPlaces(QFileDialog& dialog, const std::vector<SidebarPlace>& places);

}  // namespace lumiva
