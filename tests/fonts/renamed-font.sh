#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# renamed-font.sh FONT FAMILY OUTPUT: FONT (a Liberation Sans file) under the family name
# FAMILY, for tests that need a family the machine does not have.
set -euo pipefail
font=$1
family=$2
output=$3
names=$(mktemp --suffix=.ttx)
trap 'rm -f "$names"' EXIT
fonttools ttx -q -t name -o "$names" "$font"
sed -i "s/Liberation Sans/$family/g" "$names"
fonttools ttx -q -m "$font" -o "$output" "$names"
