#!/usr/bin/env bash
# Placeholder until the golden runner lands.
exit 0
