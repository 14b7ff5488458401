// bench_postal [LIST]: medians of loading the postal-code list, looking one code up, the editors'
// address for a whole code, and searches of one and two address words over the whole list.
#include "core/postal/postal_list.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using vr::postal::PostalList;

namespace {

// Runs work the given number of times and returns the middle of the sorted timings in
// milliseconds. With 11 runs that is the sixth fastest. runs must be at least 1 for the index to
// fall inside the vector.
double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // VR_POSTAL_LIST is a build-time string macro giving the default list path.
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VR_POSTAL_LIST);
    // Every result is added to sink and tested at the end, so the timed calls cannot be dropped as
    // having no effect.
    qsizetype sink = 0;
    std::printf("load the list: %.2f ms\n",
                medianMs(11, [&] { sink += PostalList::load(path).size(); }));
    const PostalList list = PostalList::load(path);
    if (!list.isUsable()) {
        std::fprintf(stderr, "bench_postal: no usable list at %s\n", qPrintable(path));
        return 1;
    }
    const QStringList codes{"1000001", "0010000", "9998531", "4520961", "0018501", "5300001"};
    int next = 0;
    // next keeps counting across both timed loops and cycles through the six codes: call 7 looks
    // up codes[0] again.
    std::printf("look up one code: %.4f ms\n", medianMs(10001, [&] {
                    sink += list.lookUp(codes[next++ % codes.size()], 100).total;
                }));
    std::printf("address for one code (editor's Enter): %.4f ms\n", medianMs(10001, [&] {
                    sink += list.addressForCode(codes[next++ % codes.size()]).size();
                }));
    const QStringList searches{"千代田区 丸の内", "ちよだ まるのうち", "大阪市 梅田", "清須市 春日",
                               "札幌市 北十条"};
    for (const QString& words : searches)
        std::printf("search \"%s\": %.2f ms\n", qPrintable(words),
                    medianMs(21, [&] { sink += list.search(words, 500).total; }));
    std::printf("search one common word \"東\": %.2f ms\n",
                medianMs(21, [&] { sink += list.search(QStringLiteral("東"), 500).total; }));
    // A sum of zero means every load, lookup and search came back empty, and that is reported as
    // failure.
    return sink == 0 ? 1 : 0;
}
