#include "toolkit/qt/QtToolkit.h"

#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QColorDialog>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <deque>
#include <utility>

#include "toolkit/qt/SceneView.h"
#include "toolkit/qt/SidebarPlaces.h"
#include "toolkit/qt/TerminationSignals.h"

namespace lumiva {

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// File names go to the logic as the file system's own bytes, whatever their encoding.
std::optional<std::string> chosenFile(const QString& path)
{
    if (path.isEmpty()) return std::nullopt;
    return QFile::encodeName(path).toStdString();
}

QString filterOf(const FileDialogOptions& options)
{
    return fromUtf8(options.filterName) + QStringLiteral(" (") + fromUtf8(options.pattern) +
           QStringLiteral(")");
}

// Qt's own save dialog hands back a name in a folder that does not exist; this one says so and stays open
// for another name, as the open dialog does for a file that does not exist.
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget* parent, const FileDialogOptions& options, const FileDialogColumns& columns)
        : QFileDialog(parent, fromUtf8(options.title), fromUtf8(options.startFolder), filterOf(options))
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        columns.fit(*this);
    }

    void accept() override
    {
        const QFileInfo chosen(selectedFiles().value(0));
        if (!chosen.filePath().isEmpty() && !chosen.isDir() && !QFileInfo(chosen.absolutePath()).isDir()) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("Kansiota \"%1\" ei löytynyt.")
                                     .arg(QDir::toNativeSeparators(chosen.absolutePath())));
            return;
        }
        QFileDialog::accept();
    }
};

void addEntries(QMenu& menu, const std::vector<MenuEntry>& entries)
{
    for (const MenuEntry& entry : entries) {
        if (!entry.children.empty()) {
            QMenu* submenu = menu.addMenu(fromUtf8(entry.caption));
            submenu->setEnabled(entry.enabled);
            addEntries(*submenu, entry.children);
            continue;
        }
        QAction* action = menu.addAction(fromUtf8(entry.caption));
        action->setData(entry.command);
        action->setEnabled(entry.enabled);
        action->setCheckable(entry.checkable);
        action->setChecked(entry.checked);
    }
}

void showWarning(QWidget& window, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, &window);
    // The warnings name folders and files: the user can select and copy them, with the mouse or the keys.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

}  // namespace

/// Warnings asked for before the window is shown (the start-up autosave's) wait until it has painted itself
/// on screen: a box opened earlier would be centred on where the window was before it was maximised, and
/// seen without the program it speaks of. Nothing waits for their answer: start-up goes on at once.
class HeldWarnings : public QObject {
public:
    explicit HeldWarnings(QWidget& window) : window_(window) {}

    bool holding() const { return !texts_.empty(); }

    void hold(const QString& text)
    {
        if (texts_.empty()) {
            released_ = false;
            window_.installEventFilter(this);
        }
        texts_.push_back(text);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Opened from the event loop, not from inside the paint.
        if (event->type() == QEvent::Paint && !released_) {
            released_ = true;
            window_.removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { release(); });
        }
        return false;
    }

private:
    void release()
    {
        // One at a time, in the order asked; one asked for meanwhile waits behind those held.
        while (!texts_.empty()) {
            showWarning(window_, texts_.front());
            texts_.pop_front();
        }
    }

    QWidget& window_;
    std::deque<QString> texts_;
    bool released_ = false;
};

/// Whether the window has painted itself on screen yet: a question asked before that waits for it, as the
/// held warnings do, so that its box is centred on the window as the user sees it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) : window_(window) { window_.installEventFilter(this); }

    bool seen() const { return seen_; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            window_.removeEventFilter(this);
        }
        return false;
    }

    /// Runs the event loop until the shown window has painted, for a few seconds at most.
    void await()
    {
        constexpr int patienceMs = 5000;
        QElapsedTimer waited;
        waited.start();
        while (window_.isVisible() && !seen_ && waited.elapsed() < patienceMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }

private:
    QWidget& window_;
    bool seen_ = false;
};

QtToolkit::QtToolkit(QWidget& window, std::unique_ptr<DeadlineWake> wake)
    : window_(window),
      view_(dynamic_cast<SceneView*>(&window)),
      firstFrame_(window),
      pacer_(std::move(wake)),
      held_(std::make_unique<HeldWarnings>(window)),
      firstPaint_(std::make_unique<FirstPaint>(window))
{
    // Whatever waits next, the flight's frame or any event loop, the changes held since a pump are painted
    // before it.
    if (view_)
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, view_,
                         [view = view_] { view->paintHeld(); });
}

QtToolkit::~QtToolkit() = default;

void QtToolkit::pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A pump is where a flight's frame begins: its changes come next, then its wait.
    if (view_) view_->holdRepaints();
}

void QtToolkit::pumpUntil(double deadline)
{
    if (view_) view_->paintHeld();
    pacer_.pumpUntil(deadline);
}

void QtToolkit::callAt(double deadline, std::function<void()> action)
{
    later_.arm(deadline - clock(), std::move(action));
}

void QtToolkit::callForTouchAt(double deadline, std::function<void()> action)
{
    touchLater_.arm(deadline - clock(), std::move(action));
}

double QtToolkit::clock()
{
    return pacer_.clock();
}

double QtToolkit::timeOfDay()
{
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000;
}

void QtToolkit::seedRandom(std::uint64_t seed)
{
    random_.seed(seed);
}

float QtToolkit::nextRandom()
{
    // 24 random bits fill a float's mantissa exactly, so the result is uniform and never reaches 1.
    return static_cast<float>(random_() >> 40) * 0x1p-24f;
}

float QtToolkit::clientWidth()
{
    return static_cast<float>(window_.width());
}

float QtToolkit::clientHeight()
{
    return static_cast<float>(window_.height());
}

void QtToolkit::maximise()
{
    window_.showMaximized();
}

void QtToolkit::setPointerShape(PointerShape shape)
{
    switch (shape) {
    case PointerShape::Arrow: window_.setCursor(Qt::ArrowCursor); break;
    case PointerShape::SizeAll: window_.setCursor(Qt::SizeAllCursor); break;
    case PointerShape::SizeBDiag: window_.setCursor(Qt::SizeBDiagCursor); break;
    case PointerShape::SizeVer: window_.setCursor(Qt::SizeVerCursor); break;
    case PointerShape::SizeFDiag: window_.setCursor(Qt::SizeFDiagCursor); break;
    case PointerShape::SizeHor: window_.setCursor(Qt::SizeHorCursor); break;
    }
}

std::optional<int> QtToolkit::popup(const std::vector<MenuEntry>& entries)
{
    return popupAtScreenPoint(entries, QCursor::pos());
}

std::optional<int> QtToolkit::popupAt(const std::vector<MenuEntry>& entries, float X, float Y)
{
    return popupAtScreenPoint(entries, window_.mapToGlobal(QPointF(X, Y)).toPoint());
}

std::optional<int> QtToolkit::popupAtScreenPoint(const std::vector<MenuEntry>& entries, QPoint at)
{
    QMenu menu(&window_);
    addEntries(menu, entries);
    QAction* chosen = menu.exec(at);
    if (!chosen) return std::nullopt;
    return chosen->data().toInt();
}

double QtToolkit::doubleTapSeconds()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0;
}

float QtToolkit::doubleTapDistance()
{
    return float(QGuiApplication::styleHints()->touchDoubleTapDistance());
}

std::string QtToolkit::inputBox(const std::string& prompt, const std::string& defaultText)
{
    finnish_.ensure();
    bool confirmed = false;
    const QString answer = QInputDialog::getText(&window_, QString(), fromUtf8(prompt), QLineEdit::Normal,
                                                 fromUtf8(defaultText), &confirmed);
    return confirmed ? answer.toStdString() : std::string();
}

void QtToolkit::warning(const std::string& text)
{
    finnish_.ensure();
    if (!window_.isVisible() || held_->holding())
        held_->hold(fromUtf8(text));
    else
        showWarning(window_, fromUtf8(text));
}

bool QtToolkit::askYesNo(const std::string& text, Answer byDefault)
{
    firstPaint_->await();
    finnish_.ensure();
    QMessageBox box(QMessageBox::Question, QString(), fromUtf8(text), QMessageBox::Yes | QMessageBox::No,
                    &window_);
    box.setDefaultButton(byDefault == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<Colour> QtToolkit::chooseColour(Colour initial)
{
    finnish_.ensure();
    // Qt keeps custom colours between dialogs and runs; every dialog starts from 16 black ones.
    for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, Qt::black);
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor chosen =
        QColorDialog::getColor(start, &window_, QString(), QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid()) return std::nullopt;
    return Colour(chosen.red()) | Colour(chosen.green()) << 8 | Colour(chosen.blue()) << 16;
}

std::optional<std::string> QtToolkit::saveFileName(const FileDialogOptions& options)
{
    finnish_.ensure();
    SaveDialog dialog(&window_, options, fileColumns_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return chosenFile(dialog.selectedFiles().value(0));
}

std::optional<std::string> QtToolkit::openFileName(const FileDialogOptions& options)
{
    finnish_.ensure();
    QFileDialog dialog(&window_, fromUtf8(options.title), fromUtf8(options.startFolder), filterOf(options));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const OfferedPlaces places(dialog, options.places);
    fileColumns_.fit(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return chosenFile(dialog.selectedFiles().value(0));
}

void QtToolkit::showHint(const std::string& text)
{
    // Text brings its fonts, which the first frame does not need: the line follows that frame. The kept
    // picture of the first start's line spares them altogether where it holds.
    firstFrame_.run([this, text] {
        delete hint_;
        if (!text.empty()) hint_ = new HintLine(window_, fromUtf8(text), storedHintPicture());
    });
}

bool QtToolkit::helpOpen()
{
    return help_ != nullptr;
}

bool QtToolkit::helpInFront()
{
    // It stays over the main window, its owner: it is in front while one of the two is the active window.
    if (!help_ || !help_->isVisible() || help_->isMinimized()) return false;
    return help_->isActiveWindow() || window_.isActiveWindow();
}

void QtToolkit::openHelp(const std::string& markdown)
{
    if (!help_) {
        finnish_.ensure();
        help_ = new HelpWindow(window_, fromUtf8(markdown));
        // Keys the help does not use itself go to the game, as if the main window had them.
        help_->onGameKey([this](QKeyEvent& event) { QCoreApplication::sendEvent(&window_, &event); });
    }
    help_->setWindowState(help_->windowState() & ~Qt::WindowMinimized);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void QtToolkit::closeHelp()
{
    if (help_) help_->close();
}

void QtToolkit::accessibleFocus(std::optional<int> planet)
{
    if (auto* view = dynamic_cast<SceneView*>(&window_)) view->focusPlanet(planet);
}

void QtToolkit::accessibleDescription(const std::string& text)
{
    // The window's interface answers with it at once. Qt tells assistive technologies that it changed (Qt
    // 6.4 has no event that announces a text by itself), but any such word, even Qt's own asking whether
    // they listen, first starts its bridge to them, which waits for the session bus. The window's show
    // starts it anyway, once the window is on its way to the window manager, which places it meanwhile;
    // asked before that, the window manager's part would wait for the bridge. So start-up's word follows
    // the first frame.
    const QString description = fromUtf8(text);
    if (auto* view = dynamic_cast<SceneView*>(&window_)) view->describe(description);
    firstFrame_.run([this, description] { window_.setAccessibleDescription(description); });
}

std::string QtToolkit::programFolder()
{
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

void QtToolkit::endProgram(int status)
{
    // Nothing underneath may resume: not a frame loop, not a popup, not a dialog's own loop.
    std::fflush(nullptr);
    ::_exit(status);
}

void QtToolkit::endAtNextSignal()
{
    // A signal that comes with the first one (a kill sent twice, a session that signals every process)
    // asks for the same end and need not cut a quick write short; one that comes later finds it hung.
    constexpr double sameEnd = 0.5;
    signalsEndAtOnceAfter(sameEnd);
}

void QtToolkit::endProgramBySignal(int signal)
{
    endBySignal(signal);
}

}  // namespace lumiva
