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

/// Adds places to the end of a dialog's side bar, each under its label, for as long as it lives: it puts the
/// side bar back as it was before the dialog keeps its side bar in Qt's settings, so the places are not
/// offered by later dialogs that did not ask for them. Lives shorter than the dialog, which must not be
/// native.
class OfferedPlaces {
public:
    OfferedPlaces(QFileDialog& dialog, const std::vector<SidebarPlace>& places);
    ~OfferedPlaces();
    OfferedPlaces(const OfferedPlaces&) = delete;
    OfferedPlaces& operator=(const OfferedPlaces&) = delete;

private:
    QFileDialog& dialog_;
    QList<QUrl> before_;
};

}  // namespace lumiva
