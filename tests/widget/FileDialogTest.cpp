// The real file dialogs on Qt's offscreen platform, driven through their name field.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "toolkit/qt/QtToolkit.h"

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

}  // namespace
