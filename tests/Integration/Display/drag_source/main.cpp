// Another application's window for the roads: pressed, it drags the file named on its command line
// as a file manager does (text/uri-list over XDND). It says "window <id>" once it is shown and
// "dropped <action>" when a drag ends (0: refused, 1: copied, 2: moved).
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class Source : public QWidget {
public:
    explicit Source(QString path) : path_(std::move(path)) { setWindowTitle("drag source"); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(40, 140, 90)); }
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path_)});
        drag->setMimeData(data);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        std::printf("dropped %d\n", int(done));
        std::fflush(stdout);
    }

private:
    QString path_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    Source source(QString::fromLocal8Bit(argv[1]));
    source.setGeometry(0, 0, 160, 120);
    source.show();
    QTimer::singleShot(0, [&] {
        std::printf("window %llu\n", static_cast<unsigned long long>(source.winId()));
        std::fflush(stdout);
    });
    return app.exec();
}
