# The waybill kinds of the suite, one vr_kind() row each, in the order the suite offers them.
# Everything that lists the kinds is made from these rows: the registry the programs read
# (kinds/registry.h), the launcher's choices, the kinds' folders in the build, the install rules,
# the desktop entries, the AppStream metadata and the tests that run once per kind.
#
# vr_kind(ID PROGRAM p CAPTION c FORM f LETTER l ROW r LINE n PICTOGRAM resource)
#   ID         the kind's folder ID/ with the library vr_ID, whose tables are vr::ID::IDKind()
#              declared in ID/ID_kind.h
#   PROGRAM    the editor's program, built in apps/PROGRAM (which holds its icon, icon.svg)
#   CAPTION    the kind's short name on screen ("代金引換の送り状を…")
#   FORM       the form's name: the launcher's choice and the desktop entry "ハコリオ FORM"
#   LETTER     the last character of a companion's command line that makes the launcher start it
#   ROW        its row on the launcher's window, from the top
#   LINE       its line in the launcher's program list newoldcp.sys, from 0 (3 and 4 belong to
#              the payout forms of other programs)
#   PICTOGRAM  the resource of its icon on the launcher's window
#
# Sets VR_KINDS (the ids), VR_KIND_PROGRAMS (the editors, in the same order) and, per kind,
# VR_KIND_<ID>_<COLUMN>.

set(VR_KINDS)
set(VR_KIND_PROGRAMS)
function(vr_kind id)
  set(columns PROGRAM CAPTION FORM LETTER ROW LINE PICTOGRAM)
  cmake_parse_arguments(ARG "" "${columns}" "" ${ARGN})
  foreach(column IN LISTS columns)
    if(NOT DEFINED ARG_${column})
      message(FATAL_ERROR "kind ${id}: ${column} missing")
    endif()
    set(VR_KIND_${id}_${column} "${ARG_${column}}" PARENT_SCOPE)
  endforeach()
  set(VR_KINDS ${VR_KINDS} ${id} PARENT_SCOPE)
  set(VR_KIND_PROGRAMS ${VR_KIND_PROGRAMS} ${ARG_PROGRAM} PARENT_SCOPE)
endfunction()

vr_kind(cod PROGRAM vrparceld CAPTION 代金引換 FORM 代金引換連票
        LETTER d ROW 2 LINE 1 PICTOGRAM :/launcher/waybill-cod.svg)
vr_kind(ordinary PROGRAM vrparcela CAPTION 普通 FORM 普通連票
        LETTER a ROW 0 LINE 0 PICTOGRAM :/launcher/waybill.svg)
vr_kind(collect PROGRAM vrparcelc CAPTION 着払 FORM 着払連票
        LETTER c ROW 1 LINE 2 PICTOGRAM :/launcher/waybill.svg)
