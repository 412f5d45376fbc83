// The real file dialogs on Qt's offscreen platform, driven through their name field.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <memory>

#include "toolkit/qt/Finnish.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SidebarPlaces.h"

using namespace lumiva;

namespace {

// Runs `act` on the modal widget that the next call opens, as soon as it is shown.
void whenModal(std::function<void(QWidget*)> act)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        QWidget* open = QApplication::activeModalWidget();
        if (open && open->isVisible())
            act(open);
        else
            QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(10, *poll);
}

// Types a name into the dialog's name field and presses Return, as a user would.
void enterName(QWidget* dialog, const QString& name)
{
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(field);
    field->setText(name);
    QTest::keyClick(field, Qt::Key_Return);
}

// What a dialog did with a typed name that it must not accept: still open, and still open a moment later.
bool stillOpen(QWidget* dialog)
{
    QTest::qWait(50);
    return dialog->isVisible() && QApplication::activeModalWidget() == dialog;
}

class FileDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"maailma", "vanha.dat"}) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    FileDialogOptions options() const
    {
        return {"Valitse filu", "Kaikki filut", "*", QFile::encodeName(folder.path()).toStdString()};
    }
    std::string pathOf(const char* name) const
    {
        return QFile::encodeName(folder.filePath(name)).toStdString();
    }

    QTemporaryDir folder;
    QWidget window;
    QtToolkit toolkit{window};
};

TEST_F(FileDialogTest, BothOpenInTheFolderWithTheTitleAndOneFilterShowingEveryFile)
{
    for (bool save : {true, false}) {
        QString title;
        QStringList filters;
        QString shownFolder;
        int shownFiles = -1;
        whenModal([&](QWidget* open) {
            auto* dialog = qobject_cast<QFileDialog*>(open);
            ASSERT_TRUE(dialog);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            shownFolder = dialog->directory().absolutePath();
            auto* model = dialog->findChild<QFileSystemModel*>();
            ASSERT_TRUE(model);
            const QModelIndex root = model->index(folder.path());
            EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) >= 2; }));
            shownFiles = model->rowCount(root);
            dialog->reject();
        });
        const auto chosen = save ? toolkit.saveFileName(options()) : toolkit.openFileName(options());
        EXPECT_EQ(chosen, std::nullopt) << "cancelled, save " << save;
        EXPECT_EQ(title, QStringLiteral("Valitse filu"));
        EXPECT_EQ(filters, QStringList{QStringLiteral("Kaikki filut (*)")});
        EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());
        EXPECT_EQ(shownFiles, 2) << "a name without a dot is shown too; save " << save;
    }
}

TEST_F(FileDialogTest, SaveGivesTheTypedNameWithoutAddingAnExtension)
{
    whenModal([](QWidget* open) { enterName(open, "uusi"); });
    EXPECT_EQ(toolkit.saveFileName(options()), pathOf("uusi"));
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAnExistingFile)
{
    int questions = 0;
    bool keptOpen = false;
    const auto answer = [&](QMessageBox::StandardButton button) {
        whenModal([&, button](QWidget* open) {
            auto* question = qobject_cast<QMessageBox*>(open);
            ASSERT_TRUE(question);
            ++questions;
            question->button(button)->click();
        });
    };
    whenModal([&](QWidget* dialog) {
        answer(QMessageBox::No);
        enterName(dialog, "maailma");
        // Runs once the question has closed: No leaves the dialog open for another name.
        keptOpen = stillOpen(dialog);
        answer(QMessageBox::Yes);
        enterName(dialog, "maailma");
    });
    EXPECT_EQ(toolkit.saveFileName(options()), pathOf("maailma"));
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(keptOpen);
}

// Closes the message box that the next call opens, keeping its text.
void dismissMessage(QString& text)
{
    whenModal([&text](QWidget* open) {
        auto* box = qobject_cast<QMessageBox*>(open);
        ASSERT_TRUE(box);
        text = box->text();
        box->accept();
    });
}

TEST_F(FileDialogTest, SaveNeedsAnExistingFolder)
{
    QString message;
    bool refused = false;
    whenModal([&](QWidget* dialog) {
        dismissMessage(message);
        enterName(dialog, "poissa/uusi");
        refused = stillOpen(dialog);
        qobject_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_EQ(toolkit.saveFileName(options()), std::nullopt);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(message.contains(folder.filePath("poissa"))) << message.toStdString();
    EXPECT_FALSE(QDir(folder.path()).exists("poissa"));
}

TEST_F(FileDialogTest, OpenAcceptsOnlyAnExistingFile)
{
    QString message;
    bool refused = false;
    whenModal([&](QWidget* dialog) {
        dismissMessage(message);
        enterName(dialog, "poissa");
        refused = stillOpen(dialog);
        enterName(dialog, "maailma");
    });
    EXPECT_EQ(toolkit.openFileName(options()), pathOf("maailma"));
    EXPECT_TRUE(refused);
    EXPECT_FALSE(message.isEmpty());
}

// The open dialog's side bar offers a place under the label asked for, after the places it had, each
// label whole with no scroll bar under them, and a click on it shows that folder.
TEST_F(FileDialogTest, OpenOffersAPlaceInTheSideBarUnderItsLabel)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("examples"));
    QFile(folder.filePath("examples/1-kiertorata.dat")).open(QIODevice::WriteOnly);
    const QUrl examples = QUrl::fromLocalFile(folder.filePath("examples"));
    FileDialogOptions o = options();
    o.places = {{"Esimerkit", QFile::encodeName(folder.filePath("examples")).toStdString()}};
    QStringList shown;
    QString shownFolder;
    int widest = 0, room = 0;
    bool scrolls = true;
    whenModal([&](QWidget* open) {
        auto* dialog = qobject_cast<QFileDialog*>(open);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->sidebarUrls().value(dialog->sidebarUrls().size() - 1), examples);
        auto* sidebar = open->findChild<QListView*>("sidebar");
        ASSERT_TRUE(sidebar);
        auto* labels = dynamic_cast<SidebarLabels*>(sidebar->itemDelegate());
        ASSERT_TRUE(labels);
        // The folder's own name comes back as the side bar refreshes its rows; the label stays.
        QTest::qWait(200);
        const int rows = sidebar->model()->rowCount();
        for (int r = 0; r < rows; ++r) {
            shown << labels->shownText(sidebar->model()->index(r, 0));
            widest = std::max(widest, sidebar->sizeHintForIndex(sidebar->model()->index(r, 0)).width());
        }
        room = sidebar->viewport()->width();
        scrolls = sidebar->horizontalScrollBar()->isVisible();
        const QModelIndex last = sidebar->model()->index(rows - 1, 0);
        const QRect box = sidebar->visualRect(last);
        QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {}, box.center());
        shownFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_EQ(toolkit.openFileName(o), std::nullopt);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringLiteral("Esimerkit"));
    EXPECT_EQ(shown.count(QStringLiteral("Esimerkit")), 1) << shown.join(", ").toStdString();
    EXPECT_EQ(shownFolder, QDir(folder.filePath("examples")).absolutePath());
    EXPECT_LE(widest, room) << "a label is cut";
    EXPECT_FALSE(scrolls) << "the side bar scrolls sideways";

    // The place was this dialog's alone: the side bar that the dialogs keep in Qt's settings lacks it.
    const QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    const QStringList kept = settings.value(QStringLiteral("FileDialog/shortcuts")).toStringList();
    EXPECT_FALSE(kept.isEmpty()) << "the dialog keeps its side bar";
    EXPECT_FALSE(kept.contains(examples.toString())) << kept.join(", ").toStdString();
}

// Every label, column title, tooltip and place the dialogs show is Finnish, Qt's own or ours, and so are the
// sizes and dates; each column is as wide as its widest entry, and all fit the dialog as it opens.
TEST_F(FileDialogTest, BothSpeakFinnishAndShowEveryColumnWhole)
{
    QTranslator finnish;
    speakFinnish(finnish);
    ASSERT_TRUE(QDir(folder.path()).mkdir("alikansio"));
    {
        QFile file(folder.filePath("vanha.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3000, 'x'));
        file.flush();  // not at close, which would set the time again
        ASSERT_TRUE(
            file.setFileTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4)), QFileDevice::FileModificationTime));
    }
    for (bool save : {true, false}) {
        QStringList labels, titles, tooltips, places, folderRow, fileRow, cut;
        whenModal([&](QWidget* open) {
            auto* view = open->findChild<QTreeView*>("treeView");
            ASSERT_TRUE(view);
            QHeaderView* header = view->header();
            const auto row = [&](const QString& name) {
                QStringList texts;
                for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                    const QModelIndex at = view->model()->index(r, 0, view->rootIndex());
                    if (at.data().toString() != name) continue;
                    for (int c = 0; c < header->count(); ++c)
                        texts << at.siblingAtColumn(c).data().toString();
                }
                return texts;
            };
            // Read once the folder is read and the columns fitted, or as they stand after a while.
            const auto fitted = [&] {
                for (int c = 0; c < header->count(); ++c)
                    if (header->sectionSize(c) <
                        std::max(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c),
                                 header->sectionSizeHint(c)))
                        return false;
                return row("alikansio").value(2) == QStringLiteral("Kansio");
            };
            EXPECT_TRUE(QTest::qWaitFor(fitted));
            for (auto* label : open->findChildren<QLabel*>())
                if (label->isVisible()) labels << label->text().remove('&');
            int total = 0;
            for (int c = 0; c < header->count(); ++c) {
                if (header->isSectionHidden(c)) continue;
                titles << header->model()->headerData(c, Qt::Horizontal).toString();
                const int content = std::max(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c),
                                             header->sectionSizeHint(c));
                if (header->sectionSize(c) < content)
                    cut << QStringLiteral("%1: %2 < %3").arg(c).arg(header->sectionSize(c)).arg(content);
                total += header->sectionSize(c);
            }
            if (total > view->viewport()->width())
                cut << QStringLiteral("all: %1 > %2").arg(total).arg(view->viewport()->width());
            for (auto* button : open->findChildren<QToolButton*>())
                if (button->isVisible()) tooltips << button->toolTip();
            auto* sidebar = open->findChild<QListView*>("sidebar");
            ASSERT_TRUE(sidebar);
            for (int r = 0; r < sidebar->model()->rowCount(); ++r)
                places << sidebar->model()->index(r, 0).data().toString();
            folderRow = row("alikansio");
            fileRow = row("vanha.dat");
            qobject_cast<QDialog*>(open)->reject();
        });
        save ? toolkit.saveFileName(options()) : toolkit.openFileName(options());
        EXPECT_EQ(labels, (QStringList{"Lähde:", "Tiedostonimi:", "Tiedostotyyppi:"})) << save;
        EXPECT_EQ(titles, (QStringList{"Nimi", "Koko", "Tyyppi", "Muutosaika"})) << save;
        tooltips.sort();
        EXPECT_EQ(tooltips, (QStringList{"Eteenpäin", "Listanäkymä", "Takaisin", "Uusi kansio",
                                         "Yksityiskohtainen näkymä", "Yläkansio"}))
            << save;
        EXPECT_EQ(places.value(0), QStringLiteral("Tietokone")) << save;
        EXPECT_EQ(folderRow.mid(0, 3).join(" | ").toStdString(), "alikansio |  | Kansio") << save;
        EXPECT_EQ(fileRow.value(1).toStdString(), "2,9 kt") << save;
        EXPECT_EQ(fileRow.value(3).toStdString(), "2.1.2026 3.04") << save;
        EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString() << " save " << save;
    }
    QCoreApplication::removeTranslator(&finnish);
}

// The size column in Finnish words and units, for a file of each size (sparse, so the large ones cost
// nothing), from the singular byte to gigabytes, across each step to the next unit.
TEST_F(FileDialogTest, SizesAreWrittenInFinnishUnitsWithOneDecimal)
{
    const struct {
        qint64 bytes;
        const char* shown;
    } sizes[] = {
        {0, "0 tavua"},
        {1, "1 tavu"},
        {2, "2 tavua"},
        {33, "33 tavua"},
        {1023, "1023 tavua"},
        {1024, "1,0 kt"},
        {1976, "1,9 kt"},
        {10188, "9,9 kt"},
        {1048371, "1023,8 kt"},
        {1048525, "1,0 Mt"},  // 1023,95 kt: rounded, a whole mebibyte
        {1048576, "1,0 Mt"},
        {5 * 1048576 + 943718, "5,9 Mt"},
        {qint64(3) << 30, "3,0 Gt"},
        {qint64(1536) << 30, "1536,0 Gt"},  // no unit beyond gigabytes, and no group separator
    };
    for (const auto& size : sizes) {
        QFile file(folder.filePath(QString::number(size.bytes) + ".koko"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size.bytes)) << size.bytes;
    }
    QMap<QString, QString> shown;
    whenModal([&](QWidget* open) {
        auto* view = open->findChild<QTreeView*>("treeView");
        ASSERT_TRUE(view);
        const auto read = [&] {
            shown.clear();
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                const QModelIndex at = view->model()->index(r, 0, view->rootIndex());
                if (at.data().toString().endsWith(".koko"))
                    shown[at.data().toString()] = at.siblingAtColumn(1).data().toString();
            }
            return shown.size() == int(std::size(sizes));
        };
        EXPECT_TRUE(QTest::qWaitFor(read));
        qobject_cast<QDialog*>(open)->reject();
    });
    toolkit.openFileName(options());
    for (const auto& size : sizes)
        EXPECT_EQ(shown.value(QString::number(size.bytes) + ".koko").toStdString(), size.shown) << size.bytes;
}

}  // namespace
