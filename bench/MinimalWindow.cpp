// The baseline of bench/start_up.sh: the least a Qt program with a window does, a
// window titled "Minimal" shown until it is closed.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(456, 601);
    window.show();
    return app.exec();
}
