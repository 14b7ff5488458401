// The smallest Qt Widgets window of the editor's size: what any Qt program pays to its first
// paint. With --text it shows one line of Japanese text, so that the font system's first start
// (which any window with text pays) is in the figure too.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(792, 542);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto* label = new QLabel(QStringLiteral("ご依頼主 お届け先 品名 代金引換"), &window);
        label->move(20, 20);
    }
    window.show();
    return app.exec();
}
