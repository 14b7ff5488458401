// Runs vrparcel-print and bench_print_minimal on the same long document, alternating, and prints
// the median wall time of each, their ratio and each one's peak resident memory.
//
//   bench_print_compare BIN_DIR WAYBILL [COPIES=1000] [ROUNDS=5]
//
// vrparcel-print is BIN_DIR's; bench_print_minimal lies beside this program.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One child run: the wall seconds from before fork until the child is reaped, the child's peak
// resident set in kilobytes, and whether it exited with 0.
struct Measured {
    double seconds = 0;
    long peakRss_kb = 0;
    bool ok = false;
};

// Starts command[0] by its path, with the remaining entries as its arguments, without a shell, and
// waits for it.
Measured run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& part : command) {
        // execv takes char* const*. The strings stay alive in command until the call returns, and
        // execv does not write to them.
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    // execv needs the argument array to end with a null pointer.
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        // execv returns only when the program could not be started. _exit skips the atexit
        // handlers and stdio buffers that the child copied from the parent, and status 127 makes
        // ok false.
        _exit(127);
    }
    Measured measured;
    if (child < 0) {
        // A failed fork returns the default Measured, whose ok is false.
        return measured;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        return measured;
    }
    measured.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // ru_maxrss is in kilobytes on Linux, and wait4 fills it for this child alone.
    measured.peakRss_kb = usage.ru_maxrss;
    measured.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return measured;
}

// Takes the median of a copy of the values: for 5 rounds the third value, and for 4 rounds the
// mean of the second and third. At least one value is needed.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BIN_DIR WAYBILL [COPIES=1000] [ROUNDS=5]\n", argv[0]);
        return 2;
    }
    const std::string bin = argv[1];
    // bench_print_minimal is found beside this executable through /proc/self/exe, a Linux link.
    const std::string benchDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string waybill = argv[2];
    const std::string copies = argc > 3 ? argv[3] : "1000";
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 5;
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array.
    char folder[] = "/tmp/vrbench-print.XXXXXX";
    if (!mkdtemp(folder)) {
        return 1;
    }
    const std::string product = std::string(folder) + "/product.pdf";
    const std::string minimal = std::string(folder) + "/minimal.pdf";

    std::vector<double> productTimes, minimalTimes;
    long productPeak = 0, minimalPeak = 0;
    // The two programs alternate within each round, so drift in machine load falls on both alike.
    for (int round = 0; round < rounds; ++round) {
        const Measured p = run({bin + "/vrparcel-print", "--kind", "cod", "--copies", copies,
                                "--pdf", product, waybill});
        const Measured m = run({benchDir + "/bench_print_minimal", waybill, minimal, copies});
        // Any failed run ends the comparison at once, and neither median is printed.
        if (!p.ok || !m.ok) {
            std::fprintf(stderr, "a run failed (vrparcel-print %s, minimal %s)\n",
                         p.ok ? "ok" : "failed", m.ok ? "ok" : "failed");
            return 1;
        }
        productTimes.push_back(p.seconds);
        minimalTimes.push_back(m.seconds);
        // Peak memory is the largest over all rounds, not a median.
        productPeak = std::max(productPeak, p.peakRss_kb);
        minimalPeak = std::max(minimalPeak, m.peakRss_kb);
    }
    const double productMedian = median(productTimes);
    const double minimalMedian = median(minimalTimes);
    std::printf("%s copies, %d rounds\n", copies.c_str(), rounds);
    std::printf("vrparcel-print: median %.3f s, peak RSS %.1f MB\n", productMedian,
                productPeak / 1024.0);
    std::printf("minimal QPainter: median %.3f s, peak RSS %.1f MB\n", minimalMedian,
                minimalPeak / 1024.0);
    // A ratio above 1 means vrparcel-print took longer than the bare drawing; for example, 2.40 s
    // against 0.80 s prints 3.00.
    std::printf("ratio vrparcel-print/minimal: %.2f\n", productMedian / minimalMedian);
    std::remove(product.c_str());
    std::remove(minimal.c_str());
    // rmdir removes only an empty folder, which is why both PDFs are deleted first.
    rmdir(folder);
    return 0;
}
