/*
 * Starts the shared waybill editor with the collect waybill kind.
 */
#include "collect/collect_kind.h"
#include "core/ui/editor_app.h"

int main(int argc, char** argv) {
    return vr::runEditor(vr::collect::collectKind(), argc, argv);
}
