#!/bin/bash
# End to end: fake hosts in network namespaces on a bridge, each with its own sshd and its own
# machine (a fixture tree through TOVARO_TEST_ROOT), collected by the shipped playbook with
# ansible-core, then read back with `tovaro-report --fleet`, every row checked. Fault hosts:
# unreachable, not installed, exit 1, truncated output, hostile values, a hang.
# Everything it makes is torn down when it ends, whatever the way it ends.
#
#   tests/fleet/e2e_fleet.sh BUILD_DIR                 the test
#   tests/fleet/e2e_fleet.sh BUILD_DIR --bench N       N healthy hosts, no faults: times only
#   TOVARO_FLEET_KEEP=1 ...                            keep the work folder (its path is printed)
set -u
# Nothing here reads the terminal; ssh would leave a shared stdin non-blocking for the tests
# beside this one (Ansible then refuses to start).
exec </dev/null
build=$(cd "${1:?usage: e2e_fleet.sh BUILD_DIR [--bench N]}" && pwd)
bench=0
[ "${2:-}" = --bench ] && bench=${3:?--bench needs a number of hosts}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
report=$build/bin/tovaro-report
playbook=$source_dir/packaging/ansible/collect-linux.yml

skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "the fleet test makes network namespaces and needs root"
for tool in ip ansible-playbook ssh ssh-keygen /usr/sbin/sshd python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (tools/packages-test.txt)"
done
[ -x "$report" ] || { echo "FAIL: $report is not built"; exit 1; }

tag=$(printf '%04x' $((RANDOM % 65536)))
work=$(mktemp -d "/tmp/tovaro-fleet-$tag.XXXXXX")
bridge=tvf$tag
# The controller and its bridge stand in a namespace of their own too, so this machine's own
# interfaces never change while the test runs (the live tests beside it read them).
controller=tvf$tag-c
on_controller() { ip netns exec "$controller" "$@"; }
subnet=10.$((RANDOM % 50 + 200)).$((RANDOM % 250))
namespaces=()
sshd_pids=()
made_run_sshd=

teardown() {
    local pid ns sock
    for sock in "$work"/cp/*; do
        [ -S "$sock" ] && on_controller ssh -n -o ControlPath="$sock" -O exit tovaro-fleet-host >/dev/null 2>&1
    done
    for pid in "${sshd_pids[@]}"; do kill "$pid" 2>/dev/null; done
    for ns in "${namespaces[@]}"; do
        # Whatever still runs in a host (a hanging program the test left) ends with it.
        for pid in $(ip netns pids "$ns" 2>/dev/null); do kill -9 "$pid" 2>/dev/null; done
        ip netns del "$ns" 2>/dev/null
    done
    for pid in "${sshd_pids[@]}"; do wait "$pid" 2>/dev/null; done
    ip netns del "$controller" 2>/dev/null
    [ -n "$made_run_sshd" ] && rmdir /run/sshd 2>/dev/null
    if [ -n "${TOVARO_FLEET_KEEP:-}" ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap teardown EXIT
trap 'exit 130' INT TERM

fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work"/{hosts,fleet,cp,home,remote-tmp,async}
# sshd wants its privilege separation folder, which its service would make.
if [ ! -d /run/sshd ]; then mkdir -m 0755 /run/sshd && made_run_sshd=1; fi
ip netns add "$controller" || fail "no namespace $controller"
ip -n "$controller" link set lo up
ip -n "$controller" link add "$bridge" type bridge || fail "no bridge could be made"
ip -n "$controller" addr add "$subnet.1/24" dev "$bridge"
ip -n "$controller" link set "$bridge" up

ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$work/client_key"
cp "$work/client_key.pub" "$work/authorized_keys"

# host NAME NUMBER TREE [PATH] [--no-sshd]: a namespace on the bridge with an sshd whose
# sessions read the machine under TREE and find programs on PATH.
host() {
    local name=$1 number=$2 tree=$3 path=${4:-$work/bin}:$system_path ns=tvf$tag-$2
    ip netns add "$ns" || fail "no namespace $ns"
    namespaces+=("$ns")
    ip -n "$controller" link add "v$tag-$number" type veth peer name eth0 netns "$ns"
    ip -n "$controller" link set "v$tag-$number" master "$bridge" up
    ip -n "$ns" addr add "$subnet.$((number + 10))/24" dev eth0
    ip -n "$ns" link set eth0 up
    ip -n "$ns" link set lo up
    echo "$name ansible_host=$subnet.$((number + 10))${6:+ $6}" >>"$work/inventory"
    [ "${5:-}" = --no-sshd ] && return
    cat >"$work/hosts/$name.sshd_config" <<CONFIG
ListenAddress $subnet.$((number + 10))
HostKey $work/host_key
AuthorizedKeysFile $work/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PidFile none
MaxStartups 100
Subsystem sftp internal-sftp
SetEnv "TOVARO_TEST_ROOT=$tree" "PATH=$path"
CONFIG
    ip netns exec "$ns" /usr/sbin/sshd -D -f "$work/hosts/$name.sshd_config" \
        -E "$work/hosts/$name.sshd.log" &
    sshd_pids+=($!)
}

# The installed program, and the programs of the fault hosts, each first on its host's PATH.
system_path=/usr/sbin:/usr/bin:/sbin:/bin
not_installed_var=
if PATH=$system_path command -v tovaro-report >/dev/null; then
    # This machine has the program installed: the host that lacks it is told another name.
    not_installed_var="tovaro_report=$work/bin-none/tovaro-report"
fi
mkdir -p "$work/bin" "$work/bin-none" "$work/bin-truncated" "$work/bin-hang"
ln -s "$report" "$work/bin/tovaro-report"
cat >"$work/bin-truncated/tovaro-report" <<SCRIPT
#!/bin/sh
# The recording cut off after 3000 bytes, as a full disk or an ended copy leaves it.
"$report" "\$@"; status=\$?
[ "\$2" = --output ] && truncate -s 3000 "\$3"
exit \$status
SCRIPT
cat >"$work/bin-hang/tovaro-report" <<SCRIPT
#!/bin/sh
exec sleep 3600
SCRIPT
chmod +x "$work/bin-truncated/tovaro-report" "$work/bin-hang/tovaro-report"

# Each healthy host its own machine: the fixture trees, each copy with its own serial number.
fixtures=(laptop desktop)
tree_of() {
    local name=$1 base=${fixtures[$(($2 % ${#fixtures[@]}))]} tree=$work/trees/$1
    mkdir -p "$work/trees"
    cp -al "$source_dir/tests/fixtures/$base" "$tree"
    rm -f "$tree/sys/class/dmi/id/product_serial"
    echo "SN-$name" >"$tree/sys/class/dmi/id/product_serial"
    echo "$tree"
}

echo "[all:vars]" >"$work/inventory.vars"
healthy=()
if [ "$bench" -gt 0 ]; then
    for i in $(seq 1 "$bench"); do
        name=$(printf 'pc%03d' "$i")
        host "$name" "$i" "$(tree_of "$name" "$i")"
        healthy+=("$name")
    done
else
    for i in 1 2 3 4; do
        name=pc0$i
        host "$name" "$i" "$(tree_of "$name" "$i")"
        healthy+=("$name")
    done
    # Hostile values: escape sequences, HTML, a spreadsheet formula and a template, in the
    # machine's own strings.
    hostile=$(tree_of hostile 0)
    for f in product_name board_vendor sys_vendor; do rm -f "$hostile/sys/class/dmi/id/$f"; done
    printf '\033[2J\033]0;owned\007<img src=x onerror=alert(1)>\n' \
        >"$hostile/sys/class/dmi/id/product_name"
    printf '=HYPERLINK("http://example.invalid/","click")\n' \
        >"$hostile/sys/class/dmi/id/product_serial.new"
    mv "$hostile/sys/class/dmi/id/product_serial.new" "$hostile/sys/class/dmi/id/product_serial"
    printf "{{ lookup('pipe', 'touch $work/templated') }}\n" >"$hostile/sys/class/dmi/id/board_vendor"
    host hostile 20 "$hostile"
    # exit 1: no machine to read at all; the missing folder's name is itself a template, which
    # comes back in the program's standard error.
    host exit1 21 "$work/missing-{{ lookup('pipe', 'touch $work/templated') }}"
    host notinstalled 22 "$(tree_of notinstalled 1)" "$work/bin-none" "" "$not_installed_var"
    host truncated 23 "$(tree_of truncated 1)" "$work/bin-truncated"
    host hang 24 "$(tree_of hang 0)" "$work/bin-hang"
    host unreachable 25 "$work/trees/none" "$work/bin" --no-sshd
fi

# Wait for every sshd to listen.
for name in $(cut -d' ' -f1 "$work/inventory"); do
    [ "$name" = unreachable ] && continue
    # The address alone: a host's line may carry variables after it.
    address=$(grep "^$name " "$work/inventory" | sed 's/.*ansible_host=\([^ ]*\).*/\1/')
    listening=
    for _ in $(seq 50); do
        if on_controller ssh -n -o BatchMode=yes -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null \
            -o ConnectTimeout=1 -i "$work/client_key" "root@$address" true 2>/dev/null; then
            listening=1
            break
        fi
        sleep 0.1
    done
    [ -n "$listening" ] || fail "the sshd of $name does not answer: $(tail -3 "$work/hosts/$name.sshd.log")"
done
cat "$work/inventory.vars" >>"$work/inventory"
cat >>"$work/inventory" <<VARS
ansible_user=root
ansible_python_interpreter=/usr/bin/python3
ansible_remote_tmp=$work/remote-tmp
ansible_async_dir=$work/async
tovaro_remote_tmp=$work/remote-tmp
VARS

hosts_total=$(grep -c ansible_host= "$work/inventory")
# A clean controller: its own home, no rc files, its own control sockets.
export HOME=$work/home ANSIBLE_HOME=$work/home/.ansible ANSIBLE_LOCAL_TEMP=$work/home/tmp
export ANSIBLE_HOST_KEY_CHECKING=False ANSIBLE_PRIVATE_KEY_FILE=$work/client_key
export ANSIBLE_SSH_CONTROL_PATH_DIR=$work/cp ANSIBLE_FORKS=$((hosts_total + 1))
export ANSIBLE_SSH_ARGS="-o ControlMaster=auto -o ControlPersist=60s -o UserKnownHostsFile=/dev/null -o ConnectTimeout=5"
export ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=False ANSIBLE_DEPRECATION_WARNINGS=False
start=$(date +%s.%N)
on_controller ansible-playbook -i "$work/inventory" "$playbook" -e "tovaro_fleet_dir=$work/fleet" \
    -e "tovaro_timeout=$([ "$bench" -gt 0 ] && echo 120 || echo 8)" </dev/null >"$work/playbook.log" 2>&1
playbook_status=$?
end=$(date +%s.%N)
seconds=$(python3 -c "print(f'{$end - $start:.1f}')")

if [ "$bench" -gt 0 ]; then
    results=$(cat "$work/fleet"/*.status.json 2>/dev/null | sed -n 's/.*"result": "\(.*\)".*/\1/p' |
        sort | uniq -c | awk '{ printf "%s%s %s", sep, $1, substr($0, index($0, $2)); sep = ", " }')
    valid=0
    for f in "$work/fleet"/*.json; do
        case $f in *.status.json) continue ;; esac
        "$report" --from "$f" --view network >/dev/null 2>&1 && valid=$((valid + 1))
    done
    echo "collected $bench hosts in $seconds s: $valid valid recordings; status notes: $results"
    exit 0
fi

[ -e "$work/templated" ] && fail "a recorded value was run as a template"
"$report" --fleet "$work/fleet" --format csv --output "$work/fleet.csv" ||
    fail "--fleet failed: $(cat "$work/playbook.log" | tail -20)"
"$report" --fleet "$work/fleet" >"$work/fleet.txt"
python3 "$source_dir/tests/fleet/check_e2e_rows.py" "$work/fleet.csv" "$work/fleet" "${healthy[@]}" ||
    { tail -40 "$work/playbook.log"; cat "$work/fleet.txt"; fail "rows"; }
# The hanging program was ended on its host, not left running.
hanging() {
    local pid
    for pid in $(ip netns pids "tvf$tag-24"); do
        grep -q sleep "/proc/$pid/cmdline" 2>/dev/null && return 0
    done
    return 1
}
# async's watchdog on the host looks every 5 s, so the end can come up to 5 s late.
for _ in $(seq 80); do hanging || break; sleep 0.1; done
hanging && fail "the hanging program still runs on its host"
# The hosts' temporary folders are gone.
leftover=$(find "$work/remote-tmp" -mindepth 1 -name 'tovaro-report.*' | head -1)
[ -z "$leftover" ] || fail "a temporary folder was left on a host: $leftover"
echo "ok: $hosts_total hosts collected in $seconds s (playbook status $playbook_status), every row as expected"
cat "$work/fleet.txt"
