include /nonexistent/dir/x.e
