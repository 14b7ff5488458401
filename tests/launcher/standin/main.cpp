// Stands in for a program the launcher starts: writes how it was started (its own path, its
// working folder and its arguments, one per line) into the folder named by VR_STANDIN_RECORDS,
// then ends.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char* argv[]) {
    const char* records = std::getenv("VR_STANDIN_RECORDS");
    if (!records || argc < 1)
        return 0;
    const std::filesystem::path self(argv[0]);
    const std::filesystem::path record =
        std::filesystem::path(records) /
        (self.filename().string() + "-" + std::to_string(getpid()) + ".txt");
    std::ofstream out(record, std::ios::binary);
    out << argv[0] << '\n' << std::filesystem::current_path().string() << '\n';
    for (int i = 1; i < argc; ++i)
        out << argv[i] << '\n';
    return out ? 0 : 1;
}
