#!/usr/bin/env bash
# Builds the libFuzzer targets with the fuzz preset (clang) and runs each one for a bounded time.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
# Every target runs, also after one has failed; the script fails at the end when any did, and
# prints the runs (executions) of each. The corpus grows in BUILD/corpus/<target>, seeded from
# the test fixtures; a crash leaves its input in BUILD/ as crash-<hash>, to be replayed with
# BUILD/vrparcel/<target> <file>. BUILD is build/fuzz, or VR_FUZZ_BUILD when that is set.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
root=$(pwd)
build=$(realpath -m "${VR_FUZZ_BUILD:-build/fuzz}")

source scripts/deps.sh
vr_install_deps

targets=(settings_reader_fuzz newoldcp_fuzz vrpath_fuzz waybill_name_fuzz add5_fuzz order_list_fuzz
  member_file_fuzz postal_result_fuzz account_file_fuzz remote_record_fuzz postal_list_fuzz
  csv_fuzz waybill_hand_over_fuzz invoice_document_fuzz invoice_items_fuzz)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset fuzz -B "$build" "${launcher[@]}" >/dev/null
cmake --build "$build" --target "${targets[@]}"

failed=()
summary=()
run() { # target dictionary seed-files...
  local target=$1 dict=$2
  shift 2
  local corpus=$build/corpus/$target log=$build/logs/$target.log
  mkdir -p "$corpus" "$build/logs"
  # Seeds from different folders may share a file name (each kind has its own fixtures): each
  # copy is named after its folder too, so none overwrites another.
  local seed
  for seed in "$@"; do
    cp "$seed" "$corpus/$(basename "$(dirname "$seed")")-$(basename "$seed")"
  done
  echo "== fuzz $target for ${seconds}s"
  # Every path is absolute: a harness may change the current folder while it runs.
  if "$build/vrparcel/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/" -dict="$root/$dict" "$corpus" >"$log" 2>&1; then
    :
  else
    failed+=("$target")
    tail -n 30 "$log" >&2
  fi
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  summary+=("$(printf '%-22s %12s runs' "$target" "${runs:-?}")")
}

run settings_reader_fuzz tests/fuzz/settings_reader.dict tests/kinds/settings_files/*/*.ini

# newoldcp.sys has no fixtures of its own: seeds as the launcher writes the file, one with
# old-format and code page 932 entries, and a short one.
seeds=$build/seeds/newoldcp
mkdir -p "$seeds"
printf 'vrparcela\r\nvrparceld\r\nvrparcelc\r\nvrparcelb\r\nvrparcele\r\n\r\n\r\n\r\n' \
  >"$seeds/built-in.sys"
printf '_vrparcela\r\n_\x95\x81\x92\xca\r\nvrparcelc\r\nvrparcelb\r\nvrparcele\r\n\r\n\r\n\r\n' \
  >"$seeds/old-format.sys"
printf '_vrparcela\r\n_vrparceld' >"$seeds/short.sys"
run newoldcp_fuzz tests/fuzz/newoldcp.dict "$seeds"/*.sys

# vrpath.txt: a folder that exists beside the drive root (the target makes "Shared" and "共有"),
# one with CR LF, a missing folder, and a first line followed by more.
seeds=$build/seeds/vrpath
mkdir -p "$seeds"
printf 'Shared/\r\n' >"$seeds/shared.txt"
printf '\x8b\xa4\x97\x4c/\r\n' >"$seeds/cp932.txt"
printf '/no/such/folder/\r\n' >"$seeds/missing.txt"
printf './\nsecond line\r\n' >"$seeds/two-lines.txt"
run vrpath_fuzz tests/fuzz/vrpath.dict "$seeds"/*.txt

# Typed names in UTF-16 little-endian, as the name box holds them: a plain name, one with
# characters the cleaning removes, and one shaped like a killed write's leftover.
seeds=$build/seeds/waybill_name
mkdir -p "$seeds"
printf '\x71\x5c\x30\x75' >"$seeds/plain.txt"
printf 'a\x00:\x00b\x00\x5c\x00c\x00?\x00.\x00t\x00x\x00t\x00' >"$seeds/removed.txt"
printf 'a\x00.\x00\x0a\xffA\x00b\x001\x002\x00c\x00d\x00' >"$seeds/leftover.txt"
run waybill_name_fuzz tests/fuzz/waybill_name.dict "$seeds"/*.txt

# The address book's files: add5.sys with one address and its section, a group, and a short one;
# an order list; a member's record.
seeds=$build/seeds/address_book
mkdir -p "$seeds"
printf '0\r\n3\r\n1000001\r\n\x93\x8c\x8b\x9e\r\n1#$%%&2\r\n3F\r\n\x8e\x52\x93\x63\r\n\r\n03-1\r\n' >"$seeds/add5-one.sys"
for i in $(seq 1 14); do printf '\r\n' >>"$seeds/add5-one.sys"; done
printf -- '-----\x91\x97\x8f\xf3\x8f\xee\x95\xf1-----\r\n\x82\xa8\x96\xbc\x91\x4f\x81\x40:a\r\n\x8f\x5a\x8f\x8a\x82\x52\x81\x40:2F\r\n-----\x91\x97\x8f\xf3\x8f\xee\x95\xf1-----\r\n' \
  >>"$seeds/add5-one.sys"
printf '2\r\n03\r\n' >"$seeds/add5-group.sys"
printf '0\r\n1\r\n100' >"$seeds/add5-short.sys"
run add5_fuzz tests/fuzz/add5.dict "$seeds"/add5-*.sys
printf '\x81\xa1c\r\nb\r\n\x81\xa1a\r\n' >"$seeds/order.sys"
printf '\x81\xa1../x\r\n\x81\xa1a' >"$seeds/order-path.sys"
run order_list_fuzz tests/fuzz/add5.dict "$seeds"/order*.sys
printf '1000001\r\n\x93\x8c\x8b\x9e\r\n2\r\n3\r\n\x8e\x52\x93\x63\r\n\r\n03\r\n' >"$seeds/member.txt"
run member_file_fuzz tests/fuzz/add5.dict "$seeds"/member.txt

# ynoC.sys: the code and address on two lines, both quoted on one line, a quoted address with a
# comma, and a code alone.
seeds=$build/seeds/ynoc
mkdir -p "$seeds"
printf '100-0001\r\n\x93\x8c\x8b\x9e\x93\x73\r\n' >"$seeds/two-lines.sys"
printf '"100-0001","\x93\x8c\x8b\x9e\x93\x73"\r\n' >"$seeds/quoted.sys"
printf '  "530-0001","a,b" tail\r\n' >"$seeds/comma.sys"
printf '100-0001' >"$seeds/code-only.sys"
run postal_result_fuzz tests/fuzz/postal_result.dict "$seeds"/*.sys

# yuuKouza.ini: two entries, a holder with the sign in it, an entry of two parts, LF alone.
seeds=$build/seeds/kouza
mkdir -p "$seeds"
printf '00120\x81\x5d1\x81\x5d123456\x81\x5d\x83\x84\x83\x7d\x83\x5f\r\n00130\x81\x5d2\x81\x5d6\x81\x5da\x81\x5db\r\n' \
  >"$seeds/two.ini"
printf '00120\x81\x5d1\r\n' >"$seeds/short.ini"
printf 'a\nb' >"$seeds/lf.ini"
run account_file_fuzz tests/fuzz/account_file.dict "$seeds"/*.ini

# Records as a peer writes them to an editor's socket; the first byte chooses the piece sizes.
seeds=$build/seeds/remote_record
mkdir -p "$seeds"
printf '\x05\x00\x00\x00\x00\x06\x00\x00\x00120_1\x00' >"$seeds/key.bin"
printf '\x01\x00\x00\x00\x00\x05\x00\x00\x00120_3\x00\x00\x00\x00\x00\x00\x00\x00' >"$seeds/two.bin"
printf '\x03\x00\x00\x00\x00\x00\x20\x00\x00' >"$seeds/large.bin"
run remote_record_fuzz tests/fuzz/remote_record.dict "$seeds"/*.bin

# The postal-code list as the converter writes it: two places and three codes, one a business code;
# and a search text before a NUL and a list after it.
seeds=$build/seeds/postal_list
mkdir -p "$seeds"
printf 'VRZIP1\tx\ty\t2\t3\n東京都\t千代田区\tトウキョウト\tチヨダク\n愛知県\t清須市\tアイチケン\tキヨスシ\n' \
  >"$seeds/list.txt"
printf '1000001\t0\t千代田\tチヨダ\t\t\n4520961\t1\t春日\tハルヒ\t\t\n4520962\t1\t春日\tハルヒ\t１－１\t会社\n' \
  >>"$seeds/list.txt"
printf '千代田区 ちよだ\000VRZIP1\tx\ty\t1\t1\n東京都\t千代田区\tトウキョウト\tチヨダク\n1000001\t0\t千代田\tチヨダ\t\t\n' \
  >"$seeds/search.txt"
run postal_list_fuzz tests/fuzz/postal_list.dict "$seeds"/*.txt

# CSV files for the address book's import: an order export in UTF-8 with its byte-order mark and
# quoted cells (a comma, a doubled quote, a line break), a header-less list in code page 932, and
# a row cut short inside its quotes.
seeds=$build/seeds/csv
mkdir -p "$seeds"
printf '\xef\xbb\xbf配送先郵便番号,配送先住所,配送先氏名,配送先電話番号\r\n' >"$seeds/orders.csv"
printf '100-0001,"東京都千代田区1-1, 裏口","山田 ""太郎""",03-1234-5678\r\n' >>"$seeds/orders.csv"
printf '530-0001,"大阪府大阪市北区\r\nビル3F",鈴木花子,06-1111-2222\r\n' >>"$seeds/orders.csv"
printf '1000001,\x93\x8c\x8b\x9e\x93\x73,,,\x8e\x52\x93\x63,03\r\n4520961,\x88\xa4\x92\x6d,,,\x8d\xb2\x93\xa1,052\r\n' \
  >"$seeds/cp932.csv"
printf '郵便番号,住所1,氏名\n100-0001,"未完' >"$seeds/open-quote.csv"
run csv_fuzz tests/fuzz/csv.dict "$seeds"/*.csv

# セイカル's inputs. fromYP.sys as an editor writes it (26 lines, a company's name with a comma,
# the phone), a short one with full-width date digits, and one with LF alone.
seeds=$build/seeds/invoice
mkdir -p "$seeds"
{
  for i in $(seq 1 10); do printf '\r\n'; done
  printf '26/1/5\r\n'
  for i in $(seq 1 5); do printf '\r\n'; done
  printf '100-0001\r\n\x93\x8c\x8b\x9e\x93\x73\r\nA#$%%&B\r\n\x8a\x94\x8e\xae\x89\xef\x8e\xd0\x81\x40\x8d\x82\x8b\xb4\r\n03-1234-5678\r\n'
  for i in $(seq 1 5); do printf '\r\n'; done
} >"$seeds/fromyp-full.sys"
printf '\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\x82\x51\x82\x55/13/40\r\n' >"$seeds/fromyp-short.sys"
printf '\n\n\n\n\n\n\n\n\n\n24/2/29\n\n\n\n\n\n530-0001\na\nb\nc\x97\x6c\n06\n' >"$seeds/fromyp-lf.sys"
run waybill_hand_over_fuzz tests/fuzz/waybill_hand_over.dict "$seeds"/fromyp-*.sys

# A document file as the window saves it (an invoice with two rates and a discount), the document
# kept aside when the program was ended, and the settings file.
cat >"$seeds/document-invoice.json" <<'JSON'
{"kind": "請求書", "number": 12, "issued": "2026-01-05", "due": "2026-02-04",
 "recipient": {"postalCode": "100-0001", "address1": "東京都千代田区", "address2": "1-1",
               "name": "髙橋商店", "honorific": "御中", "phone": "03-1234-5678"},
 "issuer": {"name": "ボレル茶舗", "address": "静岡市", "phone": "054", "registration": "T1234567890123"},
 "lines": [{"item": "煎茶", "quantity": "3", "unit": "袋", "unitPrice": "1,080", "rate": 8},
           {"item": "値引き", "quantity": "", "unit": "", "unitPrice": "-105", "rate": 10}],
 "remarks": "いつも\nありがとうございます", "rounding": "四捨五入",
 "bankAccount": "00120‐7‐1234567‐ボレル"}
JSON
printf '{"kind": "納品書", "number": 3, "issued": "2026-01-05", "savedNumber": 3, "keepsItsIssuer": true,\n "lines": [{"item": "箱", "quantity": "1.5", "unitPrice": "￥１，０００", "rate": 10}]}\n' \
  >"$seeds/document-unsaved.json"
printf '{"issuer": {"name": "ボレル茶舗"}, "rounding": "切り上げ", "paper": "A5", "dueDays": 45}\n' \
  >"$seeds/document-settings.json"
run invoice_document_fuzz tests/fuzz/invoice_document.dict "$seeds"/document-*.json

# ITEMS.csv: a header in another order in UTF-8, rows without a header in code page 932, and rows
# that are refused (a rate of 5, an amount past the form, a quote left open).
printf '\xef\xbb\xbf税率,単価,品名,数量,単位\r\n8,"1,200",緑茶,2,本\r\n10%%,￥５００,湯のみ,１,個\r\n\r\n10,-100,値引き,1,\r\n' \
  >"$seeds/items-header.csv"
printf '\x94\xa0,2,300,10\r\n\x8e\x86,1,99,8\r\n' >"$seeds/items-cp932.csv"
printf '品名,数量,単価,税率\n税率違い,1,100,5\n大きすぎ,2,999999999,10\n"未完,1,1,8' >"$seeds/items-refused.csv"
run invoice_items_fuzz tests/fuzz/invoice_items.dict "$seeds"/items-*.csv

echo "== runs per target in ${seconds}s"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]} (logs in $build/logs)" >&2
  exit 1
fi
