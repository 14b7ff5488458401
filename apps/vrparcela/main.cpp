/*
 * Starts the shared waybill editor with the ordinary waybill kind.
 */
#include "core/ui/editor_app.h"
#include "ordinary/ordinary_kind.h"

int main(int argc, char** argv) {
    return vr::runEditor(vr::ordinary::ordinaryKind(), argc, argv);
}
