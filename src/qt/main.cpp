// The Qt program's start: the catalogue file unpacked, the window shown, a save named on the
// command line opened, SIGTERM closing the window cleanly.
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>
#include <csignal>
#include <iostream>
#include <string_view>

#include "catalogue/unpack.h"
#include "qt/main_window.h"
#include "qt/window_builder.h"

namespace {

int g_term_pipe[2];

// SIGTERM closes the window as a click on its close box would: the handler only writes a
// byte, and the event loop does the rest.
void watch_for_sigterm(velgarin::MainWindow& window) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_term_pipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_term_pipe[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte;
        if (::read(g_term_pipe[1], &byte, 1) == 1)
            window.close();
    });
    std::signal(SIGTERM, [](int) {
        const char byte = 1;
        if (::write(g_term_pipe[0], &byte, 1) != 1)
            return;
    });
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before any window exists, so that it works without a display.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "velgarin " VELGARIN_VERSION "\n";
        return 0;
    }
    QApplication app(argc, argv);
    // Where QSettings keeps the last folders and the window's place.
    app.setOrganizationName("velgarin");
    app.setApplicationName("velgarin");
    app.setFont(velgarin::window_font());
    // Qt's own dialogs in the window's language, when Qt's translations are installed.
    QTranslator qt_texts;
    if (qt_texts.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&qt_texts);
    }
    const QString folder = QCoreApplication::applicationDirPath();
    velgarin::MainWindow window(velgarin::unpack_catalogue(folder.toStdString()));
    watch_for_sigterm(window);
    window.show();
    velgarin::open_named_on_command_line(window, QCoreApplication::arguments());
    return app.exec();
}
