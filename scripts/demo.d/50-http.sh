# HTTP: a web server of the demo's own on this machine, and a file fetched from it.
# shellcheck shell=bash disable=SC2154  # $project, $scratch, qn, title and say come from demo.sh

title "An HTTP client on the platform's internet API"
say "The parts of a URL."
qn http parse "https://user:secret@example.test/maps/index.html?sheet=12"

say "A web server (nginx) serves the project's data folder on 127.0.0.1 for this piece of the show."
demo_web_port=
for demo_try in 1 2 3 4 5 6 7 8 9 10; do
  demo_web_port=$((20000 + (RANDOM + demo_try) % 40000))
  mkdir -p "$scratch/nginx"
  cat > "$scratch/nginx/nginx.conf" << CONFIG
daemon off;
master_process off;
pid $scratch/nginx/nginx.pid;
error_log $scratch/nginx/error.log;
events { worker_connections 64; }
http {
  access_log off;
  client_body_temp_path $scratch/nginx/body;
  proxy_temp_path $scratch/nginx/proxy;
  fastcgi_temp_path $scratch/nginx/fastcgi;
  uwsgi_temp_path $scratch/nginx/uwsgi;
  scgi_temp_path $scratch/nginx/scgi;
  server { listen 127.0.0.1:$demo_web_port; root $project/data; }
}
CONFIG
  "$(command -v nginx || echo /usr/sbin/nginx)" -p "$scratch/nginx" -c "$scratch/nginx/nginx.conf" \
    2>> "$scratch/nginx/error.log" &
  demo_web_server=$!
  trap 'kill "$demo_web_server" 2> /dev/null || true' EXIT
  sleep 0.5
  kill -0 "$demo_web_server" 2> /dev/null && break
done

qn http head "http://127.0.0.1:$demo_web_port/districts-gbk.csv"
qn http get -o "$scratch/fetched.csv" "http://127.0.0.1:$demo_web_port/districts-gbk.csv"
qn csv head -n 3 "$scratch/fetched.csv"
if cmp "$scratch/fetched.csv" data/districts-gbk.csv; then say "The fetched file equals the original."; fi

say "A failure says why, and leaves no file."
qn http get -o "$scratch/nothing.csv" "http://127.0.0.1:$demo_web_port/no-such-file.csv"
ls "$scratch/nothing.csv" 2> /dev/null || say "There is no nothing.csv."

kill "$demo_web_server" 2> /dev/null || true
wait "$demo_web_server" 2> /dev/null || true
trap - EXIT
