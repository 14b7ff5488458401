/*
 * Starts the shared waybill editor with the cod waybill kind.
 */
#include "cod/cod_kind.h"
#include "core/ui/editor_app.h"

int main(int argc, char** argv) { return vr::runEditor(vr::cod::codKind(), argc, argv); }
