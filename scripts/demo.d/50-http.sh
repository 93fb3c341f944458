# SPDX-License-Identifier: MIT
# HTTP: a web server of the demo's own on this machine, and a file fetched from it.
# shellcheck shell=bash disable=SC2154  # $project, $scratch, qn, title, say and die are demo.sh's

demo_web_root="$project/$scratch/nginx"
demo_web_server=
demo_web_port=

demo_web_config() {
  cat <<CONFIG
daemon off;
master_process off;
pid "$demo_web_root/nginx.pid";
error_log "$demo_web_root/error.log";
events { worker_connections 64; }
http {
  access_log off;
  client_body_temp_path "$demo_web_root/body";
  proxy_temp_path "$demo_web_root/proxy";
  fastcgi_temp_path "$demo_web_root/fastcgi";
  uwsgi_temp_path "$demo_web_root/uwsgi";
  scgi_temp_path "$demo_web_root/scgi";
  server { listen 127.0.0.1:$demo_web_port; root "$project/data"; }
}
CONFIG
}

demo_web_stop() {
  kill "$demo_web_server" 2>/dev/null || true
  wait "$demo_web_server" 2>/dev/null || true
}

# Whether the server takes connections; it has ten seconds to start.
demo_web_answers() {
  for _ in {1..100}; do
    kill -0 "$demo_web_server" 2>/dev/null || return 1
    if (exec 3<>"/dev/tcp/127.0.0.1/$demo_web_port") 2>/dev/null; then return; fi
    sleep 0.1
  done
  return 1
}

# Where a port is taken, another is tried.
demo_web_start() {
  local nginx
  nginx=$(command -v nginx || echo /usr/sbin/nginx)
  mkdir -p "$demo_web_root"
  trap demo_web_stop EXIT
  for _ in {1..10}; do
    demo_web_port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
    demo_web_config >"$demo_web_root/nginx.conf"
    "$nginx" -p "$demo_web_root" -c "$demo_web_root/nginx.conf" 2>>"$demo_web_root/error.log" &
    demo_web_server=$!
    if demo_web_answers; then return; fi
    demo_web_stop
  done
  die "the web server does not start: $(tail -n 1 "$demo_web_root/error.log")"
}

title "An HTTP client on the platform's internet API"
say "The parts of a URL."
qn http parse "https://user:secret@example.test/maps/index.html?sheet=12"

say "A web server (nginx) serves the project's data folder on 127.0.0.1 for this piece of the show."
demo_web_start
qn http head "http://127.0.0.1:$demo_web_port/districts-gbk.csv"
qn http get -o "$scratch/fetched.csv" "http://127.0.0.1:$demo_web_port/districts-gbk.csv"
qn csv head -n 3 "$scratch/fetched.csv"
cmp "$scratch/fetched.csv" data/districts-gbk.csv || die "the fetched file differs"
say "The fetched file equals the original."

say "A failure says why, and leaves no file."
qn http get -o "$scratch/nothing.csv" "http://127.0.0.1:$demo_web_port/no-such-file.csv"
if [ -e "$scratch/nothing.csv" ]; then die "a failed download left a file"; fi
say "There is no nothing.csv."

demo_web_stop
trap - EXIT
