// What the toolkit alone costs at the popover gauge's rhythm, for comparison with status_cpu_bench:
// a bare window woken every 50 ms, which with "repaint" fills a 100 by 100 area each time, headless
// on the offscreen platform. No code of the application runs.
//   status_floor_bench [seconds=60] [settle=4] [repaint]
// Prints the processor seconds used and their share of one core over the measured time.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/status/StatusBenchSupport.h"

namespace {

class Filled : public QWidget {
public:
    static constexpr QRect area{20, 20, 100, 100};

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(area, (frames_++ % 2) ? Qt::darkCyan : Qt::darkMagenta);
    }

private:
    int frames_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::stod(argv[1]) : 60;
    const double settle = argc > 2 ? std::stod(argv[2]) : 4;
    const bool repaint = argc > 3 && std::string(argv[3]) == "repaint";
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    Filled window;
    window.resize(300, 400);
    window.show();
    QTimer wave;
    QObject::connect(&wave, &QTimer::timeout, [&] {
        if (repaint) window.update(Filled::area);
    });
    wave.start(50);

    using Clock = std::chrono::steady_clock;
    double startCpu = 0;
    Clock::time_point startWall;
    const auto ms = [](double s) { return static_cast<int>(s * 1000); };
    QTimer::singleShot(ms(settle), [&] { startCpu = bench::processorSeconds(), startWall = Clock::now(); });
    QTimer::singleShot(ms(settle + seconds), [&] {
        const double cpu = bench::processorSeconds() - startCpu;
        const double wall = std::chrono::duration<double>(Clock::now() - startWall).count();
        std::printf("floor (%s): %.3f s of processor time in %.1f s: %.3f %% of one core\n",
                    repaint ? "timer and repaint" : "timer only", cpu, wall, cpu / wall * 100);
        std::fflush(stdout);
        QApplication::quit();
    });
    return QApplication::exec();
}
