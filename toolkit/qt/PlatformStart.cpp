#include "toolkit/qt/PlatformStart.h"

#include <cstdio>
#include <cstdlib>

namespace lumiva {
namespace {

// Qt's message handler is a plain function: the instance it reports to can only be found through a
// file-scope pointer, which names it from construction to end().
PlatformStart* watching = nullptr;

}  // namespace

PlatformStart::PlatformStart(std::function<std::string()> trouble, int status)
    : trouble_(std::move(trouble)), status_(status)
{
    watching = this;
    before_ = qInstallMessageHandler(&PlatformStart::handle);
}

PlatformStart::~PlatformStart()
{
    end();
}

void PlatformStart::end()
{
    if (ended_) return;
    ended_ = true;
    qInstallMessageHandler(before_);
    watching = nullptr;
    const std::lock_guard lock(heldLock_);
    for (const Held& held : held_) {
        const QMessageLogContext context(held.file.c_str(), held.line, held.function.c_str(),
                                         held.category.c_str());
        qt_message_output(held.type, context, held.message);
    }
    held_.clear();
}

void PlatformStart::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    PlatformStart& self = *watching;
    // Qt's one fatal message while the application is made is its failure to open a platform, after
    // which it would abort as if the program had crashed.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "lumiva: %s\n", self.trouble_().c_str());
        std::fflush(stderr);
        std::_Exit(self.status_);
    }
    const auto text = [](const char* s) { return std::string(s ? s : ""); };
    const std::lock_guard lock(self.heldLock_);
    self.held_.push_back(
        {type, text(context.file), text(context.function), text(context.category), context.line, message});
}

}  // namespace lumiva
