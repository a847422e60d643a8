ShellSheet {}
