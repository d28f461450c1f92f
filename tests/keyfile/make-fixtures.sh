#!/usr/bin/env bash
# Writes the key file fixtures byte for byte. The scrambled lines were worked out
# by hand from the scrambler's rule; the test suite states the plain contents.
set -euo pipefail
cd "$(dirname "$0")/fixtures"

# Current layout. Password "Secret9", key1 5 (K1 "&"), key2 17 (K2 "2"):
# n = 5 mod 7 + 1 = 6, block "Secret" "2" "9", scrambled with key 5.
# Item names in CP932: 銀行, メール～ (0x8160), A－B (0x817C), half-width kana
# with blanks, ① (0x8740) 番. IDs user01, p@ss~W0rd!, ~!}, Z, x scrambled with key 17.
{
  printf '*&Q?A2?0rk\r\n1440\r\n2880\r\n-120\r\n300\r\n1\r\n'
  printf '\x8b\xe2\x8d\x73\r\n'               ; printf '%s\r\n' ';=K>"!'
  printf '\x83\x81\x81\x5b\x83\x8b\x81\x60\r\n'; printf '%s\r\n' '@p==2Y">L1'
  printf 'A\x81\x7cB\r\n'                     ; printf '%s\r\n' '213'
  printf '\xb1\xb2\xb3 web \r\n'              ; printf '%s\r\n' 'V'
  printf '\x87\x40\x94\xd4\r\n'               ; printf '%s\r\n' '8'
} > current.dat

# Older layout: no password line, header from line 1, IDs in plain text
# (one with a blank, which the older program let through). 旧メモ = 8b 8c 83 81 83 82.
{
  printf '1200\r\n900\r\n300\r\n450\r\n0\r\n'
  printf '\x8b\x8c\x83\x81\x83\x82\r\n'; printf 'plain id\r\n'
  printf 'Mail\r\n'                    ; printf 'abc~XYZ\r\n'
} > older.dat

# A key file of zero bytes.
: > empty.dat

# Lines ended by a lone CR. Password "pw", key1 60 (K1 "]"), key2 94 (K2 is DEL,
# code 127): n = 60 mod 2 + 1 = 1, block "p" DEL "w". IDs alpha, B~!2 with key 94.
printf '*]k\\d\r-15\r0\r7\r8\r0\ritem one\r>3/7>\rtwo\r]!~m\r' > lone_cr.dat

# Numbers with blanks and tabs around them, exact halves, out of range, flag 2.
# Password "Secret9", key1 1 (K1 '"'), key2 0; one entry "n" with ID id-1.
printf '*"M;!=.;,g\r\n  1.5\t\r\n\t2.5 \r\n -0.5 \r\n99999\r\n2\r\nn\r\n6;rn\r\n' > numbers.dat

# The six lines of an empty list. One-character password "a", key1 30 (K1 "?"),
# key2 59: the password line is four characters long.
printf '*?\\a\r\n0\r\n0\r\n0\r\n0\r\n0\r\n' > empty_list.dat

# An item name holding two LFs (a file edited by hand): "a" LF "b" LF "c", ID
# "real" scrambled with key 17 (">KOD"). Password line and header as current.dat.
{
  printf '*&Q?A2?0rk\r\n0\r\n0\r\n0\r\n0\r\n0\r\n'
  printf 'a\nb\nc\r\n>KOD\r\n'
} > lf_in_item.dat

# current.dat with its lines ended by LF alone, as an editor elsewhere saves it.
sed 's/\r$//' current.dat > current_lf.dat

# Older layout with an empty ID line.
printf '0\r\n0\r\n0\r\n0\r\n0\r\nmail\r\n\r\nweb\r\nabc\r\n' > older_empty_id.dat

# Written on Windows, whose code page 932 also reads five single bytes the usual
# table leaves out: 0x80 (U+0080), 0xA0 (U+F8F0), 0xFD-0xFF (U+F8F1-U+F8F3).
# Item names a 0x80 b, 0xA0, 0xFD 0xFE 0xFF あ (82 a0); IDs user01, Z, x
# scrambled with key 17. Password line as current.dat, header all 0.
{
  printf '*&Q?A2?0rk\r\n0\r\n0\r\n0\r\n0\r\n0\r\n'
  printf 'a\x80b\r\n'          ; printf '%s\r\n' ';=K>"!'
  printf '\xa0\r\n'            ; printf '%s\r\n' 'V'
  printf '\xfd\xfe\xff\x82\xa0\r\n'; printf '%s\r\n' '8'
} > windows_bytes.dat
